/*
 * Turns a unit kind into a count of symbols and their picture names, and edits an object's kind
 * and symbol through C. Both lookups test the kind first, so -1 never indexes the table.
 */
#include "metrolsetlogic.h"

#include "objects/metrol.h"
#include "refworkingcopy.h"

namespace dlg {

namespace {

struct TUnitKind {
    const char* Prefix;
    int Entries;
};

// Time has a fourth picture (hour) that is not offered.
constexpr TUnitKind kUnitKinds[TMetrolSetLogic::kKinds] = {
    {"SLENGTH", 7}, {"SSQUARE", 6}, {"SCUBIC", 4}, {"SWEIGHT", 4}, {"SSPD", 4}, {"STIME", 3}, {"STEMP", 2},
};

bool IsKind(int kind) { return kind >= 0 && kind < TMetrolSetLogic::kKinds; }

} // namespace

int TMetrolSetLogic::EntryCount(int kind) { return IsKind(kind) ? kUnitKinds[kind].Entries : 0; }

QString TMetrolSetLogic::PictureName(int kind, int i)
{
    if (!IsKind(kind))
        return {};
    return QString::fromLatin1(kUnitKinds[kind].Prefix) + u'_' + QString::number(i + 1);
}

void TMetrolSetLogic::FormShow()
{
    C.MetrolType = IsKind(obj_.MetrolType) ? obj_.MetrolType : -1;
    MetrolTypeChange();
    // The object's symbol is taken after MetrolTypeChange, which would otherwise reset it to 0.
    // Kind 5 offers 3 symbols, so a stored index of 3 gives -1, and Store then leaves the object's
    // kind and symbol alone.
    C.MetrolName = obj_.MetrolIndex >= 0 && obj_.MetrolIndex < C.NameCount ? obj_.MetrolIndex : -1;
}

void TMetrolSetLogic::MetrolTypeChange()
{
    C.NameCount = EntryCount(C.MetrolType);
    C.MetrolName = C.NameCount > 0 ? 0 : -1;
}

void TMetrolSetLogic::Store()
{
    // Without a symbol the kind would name a picture the object does not show.
    if (IsKind(C.MetrolType) && C.MetrolName >= 0 && C.MetrolName < C.NameCount) {
        obj_.MetrolTypeSet(C.MetrolType);
        obj_.MetrolIndexSet(C.MetrolName);
    }
    FinishObject(obj_, false);
    obj_.RecordSelRgn();
    obj_.Invalidate();
}

} // namespace dlg
