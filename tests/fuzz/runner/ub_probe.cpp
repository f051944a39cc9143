// Overflows a signed integer by as much as it has arguments, built with the fuzz configuration's flags: the run
// must end at the overflow instead of printing a report and going on.
#include <climits>
#include <cstdio>

int main(int argc, char**) {
    volatile int big = INT_MAX;
    const int sum = big + argc;
    std::printf("went on after the overflow: %d\n", sum);
    return 0;
}
