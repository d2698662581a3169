/*
 * Holds the routing of edit commands as one constant table and answers lookups in it.
 * ForwardTarget finds the command's row through ForwardRule and picks the column of the view mode,
 * while ForwardTable hands out all rows for callers that need to walk them.
 */
#include "editforward.h"

#include <algorithm>
#include <iterator>

namespace mw {

namespace {

using enum TEditCommand;
constexpr TEditTarget kNone = TEditTarget::None, kHm = TEditTarget::HmPage, kFirst = TEditTarget::FirstPage,
                      kImage = TEditTarget::ImagePage;

// Columns: command, menu item, tool button, targets for view modes 1, 2 and 3, then the text tool
// bar flag and the state and font flag. A new TEditCommand needs a row here before it is looked
// up.
constexpr TForwardRule kTable[] = {
    {Delete, "MmDel", "TbDel", {kImage, kImage, kHm}, true, true},
    {Cut, "MmCut", "TbCut", {kImage, kImage, kHm}, false, false},
    {Copy, "MmCopy", "TbCopy", {kImage, kImage, kHm}, false, false},
    {Paste, "MmPaste", "TbPaste", {kImage, kImage, kHm}, false, false},
    {Undo, "MmUndo", "TbUndo", {kImage, kImage, kHm}, true, false},
    {Redo, "MmRedo", "TbRedo", {kImage, kImage, kHm}, true, false},
    {SelectAll, "MmSelAll", nullptr, {kImage, kImage, kHm}, false, true},
    {LayerUp, "MmMoveUp", nullptr, {kFirst, kImage, kHm}, false, false},
    {LayerDown, "MmMovDn", nullptr, {kFirst, kImage, kHm}, false, false},
    {ToTop, "MmMovTop", nullptr, {kFirst, kImage, kHm}, false, false},
    {ToBottom, "MmMovbutton", nullptr, {kFirst, kImage, kHm}, false, false},
    {MultiCopy, "MmMultiCopy", nullptr, {kFirst, kHm, kHm}, false, false},
    {CopyAll, "MmCopyAll", nullptr, {kNone, kNone, kHm}, false, false},
    {PasteAll, "MmPasteAll", nullptr, {kNone, kNone, kHm}, false, false},
    {StepUp, nullptr, "TbStepUp", {kImage, kNone, kHm}, false, false},
    {StepDown, nullptr, "TbStepDown", {kImage, kNone, kHm}, false, false},
    {StepLeft, nullptr, "TbStepLeft", {kImage, kNone, kHm}, false, false},
    {StepRight, nullptr, "TbStepRight", {kImage, kNone, kHm}, false, false},
    {SideUp, nullptr, "TbSideUp", {kImage, kNone, kHm}, false, false},
    {SideDown, nullptr, "TbSideDown", {kImage, kNone, kHm}, false, false},
    {SideLeft, nullptr, "TbSideLeft", {kImage, kNone, kHm}, false, false},
    {SideRight, nullptr, "TbSideRight", {kImage, kNone, kHm}, false, false},
    {Key, nullptr, nullptr, {kNone, kNone, kHm}, false, false},
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TForwardRule> ForwardTable() { return kTable; }

// Searches by command, so the order of the rows is free. The result is dereferenced directly,
// which relies on every command having a row.
const TForwardRule& ForwardRule(TEditCommand command)
{
    return *std::find_if(std::begin(kTable), std::end(kTable),
                         [command](const TForwardRule& rule) { return rule.Command == command; });
}

TEditTarget ForwardTarget(TEditCommand command, int viewMode)
{
    // Must precede the lookup, as Target has just three entries. LayerUp in mode 1 reads
    // Target[0], FirstPage; in mode 0 it gives None.
    if (viewMode < 1 || viewMode > 3)
        return TEditTarget::None;
    return ForwardRule(command).Target[viewMode - 1];
}

} // namespace mw
