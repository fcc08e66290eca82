#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

// One row of a hierarchy, as the tree control reads it from its record set.
struct TreeLink {
    qint64 id = 0;
    std::optional<qint64> parentId;  // empty for a null parent
};

// Where a row goes in the tree: its index among the links, and the index (in the same list of
// placements) of its parent node, -1 for a top-level node.
struct TreePlacement {
    int row = -1;
    int parent = -1;
};

// The rows reachable from `root`, in the order the tree adds them: the children of a node in
// row order, all of them before any of them gets children of its own, and the children of the
// first child before those of the second. A null parent reads as `nullParent` when that is
// given and matches no node otherwise. Each row becomes at most one node, so a cycle in the
// parent links ends instead of repeating. Linear in the rows: children are found by a hash.
QList<TreePlacement> placeTreeRows(const QList<TreeLink> &links, qint64 root,
                                   std::optional<qint64> nullParent);
