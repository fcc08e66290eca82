/*
 * Orders the rows of a parent-linked hierarchy for the tree control without recursion. A hash maps
 * each parent value to its child rows. An explicit stack then holds ranges of placements, and each
 * node in a range adds its untaken children as one block.
 */
#include "TreeLinks.h"

#include <QHash>

namespace {

// A half-open range of placements, [next, end), whose nodes still wait to have their children
// added.
struct Level {
    int next = 0;  // the placement whose children come next
    int end = 0;
};

}  // namespace

QList<TreePlacement> placeTreeRows(const QList<TreeLink> &links, qint64 root,
                                   std::optional<qint64> nullParent)
{
    QHash<qint64, QList<int>> childrenOf;
    childrenOf.reserve(links.size());
    for (int i = 0; i < links.size(); ++i) {
        const std::optional<qint64> parent = links.at(i).parentId ? links.at(i).parentId
                                                                  : nullParent;
        if (parent)
            childrenOf[*parent].append(i);
    }
    QList<TreePlacement> placed;
    placed.reserve(links.size());
    QList<bool> taken(links.size(), false);
    auto addLevel = [&](int parentPlacement, qint64 parentValue) {
        const Level level{int(placed.size()), int(placed.size())};
        const auto it = childrenOf.constFind(parentValue);
        if (it == childrenOf.constEnd())
            return level;
        for (int row : *it) {
            if (taken.at(row))
                continue;
            taken[row] = true;
            placed.append({row, parentPlacement});
        }
        return Level{level.next, int(placed.size())};
    };
    // An explicit stack: a chain of categories can be deeper than the call stack.
    QList<Level> pending{addLevel(-1, root)};
    // With rows A(id 1, parent 0), B(id 2, parent 1) and C(id 3, parent 0) and root 0, the result
    // is A, C, B, with B's parent being placement 0.
    while (!pending.isEmpty()) {
        Level &top = pending.last();
        if (top.next == top.end) {
            pending.removeLast();
            continue;
        }
        // Increment before anything is appended: append may reallocate the list and leave `top`
        // dangling.
        const int node = top.next++;
        const Level children = addLevel(node, links.at(placed.at(node).row).id);
        if (children.next != children.end)
            pending.append(children);
    }
    return placed;
}
