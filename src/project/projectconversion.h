#pragma once
// A controller change carried out on the project: every device reference of
// the project records, the active page (records and live objects) and the
// stored page streams rewritten through the device mapping; and, before a
// change to the word-only machine ids 4 and 6, the removal of what such a
// controller cannot serve. Only the project in memory changes: saving makes
// it stay, closing without saving undoes it.
#include "model/plcaddrmap.h"

#include <QString>
#include <QStringList>

class QWidget;
class THmPageData;
struct TPgFunKeyRec;

namespace prj {

// The whole conversion: project records, the active page (when a page window
// is active), every stored page stream; Modified set, Compiled cleared.
// report gets a line per reference not mapped exactly and per damaged
// stream (left as it is). False when any reference was not mapped exactly.
bool ConvertProject(const TPlcAddrMap& map, QStringList& report);
// The active page's records and live objects; the live objects' texts
// follow from the target's codec.
bool ConvertPages(THmPageData& page, const TPlcAddrMap& map, QStringList& report);
// One in-memory function key: write, read when set, notify when set. A
// reference in panel memory is skipped unless livePage (the active page's
// keys give the mapping their panel-memory flag). A reference that could
// not be mapped while the target has no device of the key's kind is unset.
bool MapObjectRefs(TPgFunKeyRec& key, const TPlcAddrMap& map, bool livePage, const QString& where,
                   QStringList& report);

// The project holds bit-based items: bit page-change conditions and alarms,
// bit keys and buttons, bit lamps, state objects in bit mode, notify
// references; the active page's live objects included.
// A line per item, as RemoveUnsupported reports them; nothing is changed.
QStringList FindUnsupported(const TPlcAddrMap& map);
// Removes them (keys are emptied; buttons, numeric inputs and keys of other
// kinds lose only their notify reference); a line per item.
QStringList RemoveUnsupported(const TPlcAddrMap& map);

// The project layer's side of the controller change dialog; the report goes
// to the check-result window.
class TProjectConversion : public TControllerChange {
public:
    QStringList FindUnsupported(const TPlcAddrMap& map) override { return prj::FindUnsupported(map); }
    QStringList RemoveUnsupported(const TPlcAddrMap& map) override { return prj::RemoveUnsupported(map); }
    QStringList ConvertProject(const TPlcAddrMap& map) override;
    void ShowReport(const QStringList& lines) override;
};

// The controller-change command's first step: a key-string controller, or
// one no project leaves, is refused with its message (true); the command
// then opens no dialog.
bool RefuseControllerChange(QWidget* owner);

} // namespace prj
