// TBush: a whole random flowering bush, built as one mesh before any of it is drawn.
#pragma once

#include <memory>
#include <vector>

#include "geo/compiledobj.h"
#include "geo/point3d.h"

namespace tavorin {

class TBush {
  public:
    // Grows a bush from a random root on the bottom edge of the scene box towards 3 to 12 tips in the air.
    TBush();
    TBush(const TBush&) = delete;
    TBush& operator=(const TBush&) = delete;

    TCompiledObj& Mesh() { return *FMesh; }
    const TCompiledObj& Mesh() const { return *FMesh; }
    const TPoint3D& Root() const { return FRoot; }
    // One tip per branch.
    const TPolyPoint& Tips() const { return FTips; }

  private:
    std::unique_ptr<TCompiledObj> FMesh;
    TPoint3D FRoot;
    TPolyPoint FTips;
};

// Tips drawn with RandomAirPoint, each at least 2 units from the root and from the tips before it. The count is
// 3, 5, 7 or 9 one time in three, else 12; a tip that finds no room in 100 draws ends the list, and a list below
// 3 is drawn again. A box that never holds 3 gives up after many rounds with the longest list it found.
TPolyPoint ChooseBushTips(const TPoint3D& root);

// Merges the branch meshes: whole, one branch after the other, or interleaved by part index with the branches
// in reverse order within each index (all branches then grow at once). The parts are moved: the branch meshes
// are left empty.
void MergeBranchMeshes(std::vector<std::unique_ptr<TCompiledObj>>& branches, bool whole, TCompiledObj& into);

}  // namespace tavorin
