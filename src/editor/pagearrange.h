#pragma once
// Alignment, step moves and drawing order over a page's object list, as
// plain functions the screen page and the image page share. Drawing order
// is the list's order: the last object is drawn last, on top.
#include <QSize>
#include <memory>
#include <vector>

class TKaObj;

namespace ed {

// Edges an alignment lines up.
enum TAlignMode : int { amTop = 4, amBottom = 5, amLeft = 6, amRight = 7 };
enum TStepDir : int { sdUp = 0, sdDown = 1, sdLeft = 2, sdRight = 3 };

using TObjList = std::vector<std::unique_ptr<TKaObj>>;

// Lines up the chosen edge of every selected object of objects (in drawing
// order) with the outermost such edge over selection.
void AlignObjects(const TObjList& objects, const std::vector<TKaObj*>& selection, int mode);
// Moves each selected object by step window pixels. An object never leaves
// client: a step that would pass an edge stops at it, so a page record
// never stores a place outside the panel.
void StepObjects(const std::vector<TKaObj*>& selection, int dir, int step, QSize client);

enum class OrderChange { None, Moved, NotFound };
OrderChange MoveToTop(TObjList& objects, const TKaObj* cur);
OrderChange MoveToBottom(TObjList& objects, const TKaObj* cur);
// One step past the next object cur overlaps, up (dir 0) or down (1);
// overlaps receives the objects overlapping cur, cur included, in drawing
// order. Rectangles that only touch do not overlap.
OrderChange MoveOneStep(TObjList& objects, const TKaObj* cur, int dir, std::vector<TKaObj*>& overlaps);

} // namespace ed
