// Growing the bush: root, tips, one branch per tip in its own frame, and the merge into one mesh.
#include "screensaver/bush.h"

#include <algorithm>

#include "base/random.h"
#include "geo/geomatrix.h"
#include "screensaver/branch.h"
#include "screensaver/garden.h"

namespace tavorin {

namespace {

// Grows a bush by drawing a root and spaced tips, building a branch for each tip and merging the
// meshes. The global GeoTransform links the steps: it is set for each tip before the TBranch is
// constructed, because both the constructor and Build read it. The saver in TBush's constructor
// brackets these changes.
constexpr double kTipSpacing = 2.0;
constexpr int kDrawsPerTip = 100;
// Only a box far too small for a bush (no view set up) runs out of rounds; a real scene needs one or two.
constexpr int kMaxRounds = 1000;

int ChooseBranchCount() {
    if (Random(3) == 0)
        return 3 + 2 * Random(4);
    return 12;
}

bool HasRoom(const TPoint3D& p, const TPoint3D& root, const TPolyPoint& tips) {
    if (PointDistance(p, root) < kTipSpacing)
        return false;
    // True for an empty list, so the first tip has only the root to clear.
    return std::all_of(tips.begin(), tips.end(),
                       [&](const TPoint3D& tip) { return PointDistance(p, tip) >= kTipSpacing; });
}

}  // namespace

TPolyPoint ChooseBushTips(const TPoint3D& root) {
    TPolyPoint best;
    for (int round = 0; round < kMaxRounds; ++round) {
        const int wanted = ChooseBranchCount();
        TPolyPoint tips;
        tips.reserve(static_cast<std::size_t>(wanted));
        while (static_cast<int>(tips.size()) < wanted) {
            bool placed = false;
            for (int draw = 0; draw < kDrawsPerTip && !placed; ++draw) {
                const TPoint3D p = RandomAirPoint();
                if (HasRoom(p, root, tips)) {
                    tips.push_back(p);
                    placed = true;
                }
            }
            if (!placed)
                break;  // a crowded box shortens the bush
        }
        if (tips.size() >= 3)
            return tips;
        // Rounds with three or more tips have already returned, so best holds two at most, and
        // none if no draw ever had room.
        if (tips.size() > best.size())
            best = std::move(tips);
    }
    return best;
}

void MergeBranchMeshes(std::vector<std::unique_ptr<TCompiledObj>>& branches, bool whole, TCompiledObj& into) {
    if (whole) {
        for (const auto& branch : branches)
            into.Append(std::move(*branch));
        return;
    }
    int longest = 0;
    for (const auto& branch : branches)
        longest = std::max(longest, branch->PartCount());
    // Shorter branches drop out as the index grows. With branches A (two parts) and B (one part)
    // the order is B0, A0, A1. The loop relies on ReleasePart leaving the count and the later
    // indexes unchanged.
    for (int part = 0; part < longest; ++part)
        for (auto it = branches.rbegin(); it != branches.rend(); ++it)
            if (part < (*it)->PartCount())
                into.AppendPart((*it)->ReleasePart(part));
}

TBush::TBush() : FMesh(std::make_unique<TCompiledObj>()) {
    TGeoTransformSaver saver;
    FRoot = RandomBushRoot();
    FTips = ChooseBushTips(FRoot);

    std::vector<std::unique_ptr<TCompiledObj>> branches;
    branches.reserve(FTips.size());
    for (const TPoint3D& tip : FTips) {
        const TPoint3D d = tip - FRoot;
        const double len = VectorLength(d);
        // ChooseBushTips keeps tips at least 2 units from the root, so len is never zero here.
        const TPoint3D q = d * (1 / len);
        const TPoint3D r = PerpendicularTo(q);
        const TPoint3D s = CrossProduct(q, r);
        // Maps the local stem from (0, 0, 0) to (0, 0, 1) onto the line from root to tip: the unit
        // z axis is stretched to len, turned onto q and moved to the root. The equal scale on all
        // axes is the branch length that TBranch reads back.
        GeoTransform = MultiplyMatrices({TranslateMatrix(FRoot), ColumnBasis(r, s, q), ScaleMatrix(len, len, len)});
        TBranch branch;
        branches.push_back(branch.Build());
    }
    MergeBranchMeshes(branches, Random(2) == 1, *FMesh);
}

}  // namespace tavorin
