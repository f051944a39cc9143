// The module order of the clock's start: started in order, stopped in reverse, and a failed start undone.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include "app/startup.h"

namespace tavorin {
namespace {

// Checks that modules start in table order and stop in reverse, also when a start throws halfway;
// the stubs append a sign and a letter to this shared log, which each test must clear first.
std::string g_log;

void StartA() {
    g_log += "+a";
}
void StopA() {
    g_log += "-a";
}
void StartB() {
    g_log += "+b";
}
void StartC() {
    g_log += "+c";
}
void StopC() {
    g_log += "-c";
}
void FailD() {
    throw std::runtime_error("Failed to load");
}
void StopD() {
    g_log += "-d";
}

TEST(StartModules, StartInOrderAndStopInReverseSkippingModulesWithoutStop) {
    const TModule modules[] = {{"a", &StartA, &StopA}, {"b", &StartB, nullptr}, {"c", &StartC, &StopC}};
    g_log.clear();
    size_t started = StartModules(modules);
    EXPECT_EQ(started, 3u);
    StopModules(modules, started);
    EXPECT_EQ(g_log, "+a+b+c-c-a");
}

TEST(StartModules, AFailedStartStopsTheStartedOnesAndReportsTheError) {
    // The failing d stands before b, so a "+b" in the log would betray a start that went on, and a
    // "-d" a stop of something never started.
    const TModule modules[] = {
        {"a", &StartA, &StopA}, {"c", &StartC, &StopC}, {"d", &FailD, &StopD}, {"b", &StartB, nullptr}};
    g_log.clear();
    EXPECT_THROW(StartModules(modules), std::runtime_error);
    EXPECT_EQ(g_log, "+a+c-c-a") << "the failed module is not stopped and no later one starts";
}

}  // namespace
}  // namespace tavorin
