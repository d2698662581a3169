/*
 * Holds what the object dialogs share for editing a device reference, value limits, passwords and
 * function keys. A dialog takes a TRefWorkingCopy from the object, lets PickDevice change that
 * copy and the text, tests both with CheckRefText and writes them back with CommitRef. Until then
 * the object's reference is untouched. The controller's rules come from KaType(), and the checks
 * return kPass or a message number that the fault-text functions turn into words for the user.
 */
#include "refworkingcopy.h"

#include "dialoghost.h"
#include "dialogs/devref.h"
#include "formparts.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/kaobj.h"
#include "objects/kindrules.h"
#include "objects/valuetext.h"
#include "project/loadfixup.h"
#include "project/pagedata.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// The device codec counts a word as 1 and a bit as 0, while the picker in PickDevice uses 2 and 1.
int CodecKind(TRefKind kind) { return kind == TRefKind::Word ? 1 : 0; }

// Keys 10 and 11 are the panel's Up and Down keys.
constexpr int kKeyUp = 10;
constexpr int kKeyDown = 11;

// Guards the indexing of the page's key tables; a value outside the list, such as -1, fails here.
bool IsListKey(int key) { return key >= 0 && key < kFunKeyCount; }

} // namespace

// The result refers to the object's own fields and holds no copies, so CommitRef can write through
// it even as a const reference. It must not outlive the object.
TObjRef RefOf(TDevRefFields& r)
{
    return {r.DevAddr, r.DevText, r.UseDevName, r.PanelMem, r.DevCode, r.Port, r.Station};
}

TObjRef WriteRefOf(TTriDevRefFields& r)
{
    return {r.WriteAddr, r.WriteText, r.WriteUseDevName, r.WritePanelMem, r.WriteDevCode, r.WritePort, r.WriteStation};
}

TObjRef ReadRefOf(TTriDevRefFields& r)
{
    return {r.ReadAddr, r.ReadText, r.ReadUseDevName, r.ReadPanelMem, r.ReadDevCode, r.ReadPort, r.ReadStation};
}

TObjRef CallRefOf(TTriDevRefFields& r)
{
    return {r.CallAddr, r.CallText, r.CallUseDevName, r.CallPanelMem, r.CallDevCode, r.CallPort, r.CallStation};
}

TRefWorkingCopy TRefWorkingCopy::Of(const TObjRef& ref) { return {ref.Station, ref.Named, ref.PanelMem, ref.Port}; }

QString DerivedDevText(const TObjRef& ref, TRefKind kind, std::uint8_t rangeClass)
{
    // An object without a device shows an empty field.
    if (ref.Addr == ka::kNoDevAddr)
        return {};
    return KaType().AddrToDevText(ref.Addr, {.Kind = CodecKind(kind),
                                             .RangeClass = rangeClass,
                                             .DevCode = ref.DevCode,
                                             .Named = ref.Named,
                                             .PanelMem = ref.PanelMem});
}

bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, TRefKind kind, std::uint8_t valueLen)
{
    // -1 says that the caller has no LSB state, and the picker's answer for it is then dropped.
    int noLsb = -1;
    return PickDevice(owner, text, copy, kind, valueLen, noLsb);
}

bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, TRefKind kind, std::uint8_t valueLen,
                int& lsbState)
{
    // The value length matters for words only; a bit device is picked with length 0.
    return PickDevice(owner, text, copy, kind == TRefKind::Word ? 2 : 1, kind == TRefKind::Word ? valueLen : 0,
                      lsbState);
}

bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, int devKind, std::uint8_t valueLen)
{
    int noLsb = -1;
    return PickDevice(owner, text, copy, devKind, valueLen, noLsb);
}

bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, int devKind, std::uint8_t valueLen,
                int& lsbState)
{
    TDevRefRequest req;
    req.LsbState = lsbState;
    req.DevText = text;
    req.Named = copy.RefNamed;
    // The request counts the flag the other way round: controller memory there, panel memory in
    // the copy. It is inverted here and again on the way back.
    req.IsPlcMem = !copy.RefPanelMem;
    req.DevKind = devKind;
    req.ComAddr = copy.RefStation;
    req.ValueLen = valueLen;
    req.Port = copy.RefPort;
    // Leaving the picker without a choice changes neither the text nor the copy.
    if (!TDevRef::Run(owner, req))
        return false;
    // A port list without a choice keeps the port.
    if (req.Port == 0 || req.Port == 1)
        copy.RefPort = std::uint8_t(req.Port);
    text = req.DevText;
    copy.RefStation = req.ComAddr;
    copy.RefNamed = req.Named;
    copy.RefPanelMem = !req.IsPlcMem;
    if (lsbState >= 0)
        lsbState = req.LsbState;
    return true;
}

// Cuts a number-only device text to the controller's digit count: with 4 digits, "12345" becomes
// "1234". A text starting with $ is kept whole.
QString LimitDevText(const QString& text)
{
    const TKaTypeData& k = KaType();
    const int digits = k.NumberDigits();
    // A controller without a digit count has no limit to keep.
    if (!k.NumberOnly() || digits == 0 || text.size() <= digits || text.startsWith(u'$'))
        return text;
    return text.left(digits);
}

// The caller chooses the message given on a refusal; the shorter overload uses the general device
// error.
int CheckRefText(const QString& text, TRefKind kind, std::uint8_t rangeClass, const TRefWorkingCopy& copy,
                 int refused)
{
    const bool ok = KaType().CheckDevText(
        text, {.Kind = CodecKind(kind), .RangeClass = rangeClass, .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem});
    return ok ? kPass : refused;
}

int CheckRefText(const QString& text, TRefKind kind, std::uint8_t rangeClass, const TRefWorkingCopy& copy)
{
    return CheckRefText(text, kind, rangeClass, copy, kMsgDeviceError);
}

QString DeviceFaultText(int msg, const QString& field, const QString& text, TRefKind kind, std::uint8_t rangeClass,
                        const TRefWorkingCopy& copy)
{
    return DeviceFaultText(msg, field, text, CodecKind(kind), rangeClass, copy);
}

QString DeviceFaultText(int msg, const QString& field, const QString& text, int codecKind, std::uint8_t rangeClass,
                        const TRefWorkingCopy& copy)
{
    // Asks with the same kind, range class and flags as CheckRefText, so the ranges listed match
    // the check that refused the text. An empty list leaves that part out.
    const QStringList ranges = KaType().ValidRanges(
        {.Kind = codecKind, .RangeClass = rangeClass, .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem});
    const QString allowed = ranges.isEmpty()
                                ? QString()
                                : ui::MessageText(kMsgValidDevices) + u' ' + ranges.join(QStringLiteral(", "));
    return ui::RefusalText(msg, field, text, allowed);
}

// The digit count narrows the range only when it is above 0 and below what the type can hold. With
// 3 digits a signed value runs from -999 to 999 and a hex value ends at FFF; the lower limit of
// the types other than signed stays as it was.
QString ValidLimitsText(int type, bool long32, int digits)
{
    QString low = ka::LimitTexts(type, long32, false);
    QString high = ka::LimitTexts(type, long32, true);
    if (digits > 0 && digits < ka::MaxValueDigits(type, long32)) {
        const QString most(digits, type == dtHex ? u'F' : u'9');
        high = most;
        if (type == dtSigned)
            low = u'-' + most;
    }
    return ui::ValidValuesText(low, high);
}

QString LimitFaultText(int msg, const TLimitFields& f, const QString& allowed)
{
    switch (msg) {
    case kMsgMaxValueError: return ui::RefusalText(msg, f.MaxLabel, f.Max, allowed);
    case kMsgMinValueError: return ui::RefusalText(msg, f.MinLabel, f.Min, allowed);
    case kMsgLimitTypeError:
    case kMsgMaxMinValueError: {
        // The pair is at fault: both are named.
        QString text = ui::RefusalText(msg, f.MaxLabel, f.Max) + u'\n' + ui::FieldLine(f.MinLabel, f.Min);
        // Only the type error adds the permitted values. In the max/min error each limit has
        // passed its own range test, so the range would not explain the refusal.
        if (msg == kMsgLimitTypeError)
            text += u'\n' + allowed;
        return text;
    }
    default: return ui::MessageText(msg);
    }
}

// A controller with RangeValueLen 1 refuses index 0 and takes index 1. A list without a selection
// (-1) is refused for a RangeValueLen of 0 or more.
int CheckRangeLength(int lenIndex) { return lenIndex < KaType().RangeValueLen ? kMsgValueLengthError : kPass; }

// Tests each limit alone before comparing them, so the comparison only sees texts that passed the
// range test. The maximum goes first, and its message wins when both are wrong.
int CheckLimitPair(const QString& max, const QString& min, int type, int lenIndex, int decimals)
{
    if (!ka::ValRangeTest(max, type, lenIndex))
        return kMsgMaxValueError;
    if (!ka::ValRangeTest(min, type, lenIndex))
        return kMsgMinValueError;
    // Float limits are compared as signed entries; the other types are compared as themselves.
    const int entry = type == dtFloat ? ka::veSigned : type;
    return ka::CompareValueTexts(max, min, entry, decimals) ? kPass : kMsgMaxMinValueError;
}

// Writes the edited text and the working copy into the object. It reports no failure, so the text
// should have passed CheckRefText with the same copy.
void CommitRef(const QString& text, const TRefWorkingCopy& copy, const TObjRef& ref, TRefKind kind)
{
    TKaTypeData& k = KaType();
    mdl::TDevQuery q{.Kind = CodecKind(kind), .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem};
    ref.Text = text;
    // The device code comes first because the address is then worked out with it in the query.
    q.DevCode = k.DevTextToCode(text, q);
    ref.DevCode = q.DevCode;
    ref.Addr = k.DevTextToAddr(text, q);
    ref.Named = copy.RefNamed;
    ref.PanelMem = copy.RefPanelMem;
    ref.Port = copy.RefPort;
    ref.Station = copy.RefStation;
}

// Gives the list index of a stored type, or -1 if the list has no item for it. With the float item
// at 3, dtFloat gives 3, other codes from 0 to 2 give themselves and the rest give -1. A negative
// floatIndex means a list without a float item.
int ValTypeIndex(int stored, int floatIndex, int itemCount)
{
    if (stored == dtFloat)
        return floatIndex;
    // Below the float item the list stands in display-type order.
    const int plain = floatIndex < 0 ? itemCount : floatIndex;
    return stored >= 0 && stored < plain ? stored : -1;
}

// The reverse of ValTypeIndex. Without a selection the old type is kept, so a stored type the list
// cannot show survives an OK.
std::uint8_t StoredValType(int index, int floatIndex, std::uint8_t old)
{
    if (index < 0)
        return old;
    return index == floatIndex ? std::uint8_t(dtFloat) : std::uint8_t(index);
}

// Accepts an empty text or exactly four digits or capitals. The caller's text is upper-cased in
// place, even when it is then refused.
bool CheckPassword(QString& text)
{
    text = text.toUpper();
    return text.isEmpty() || (text.size() == 4 && ka::IsDigitsOrUpper(text));
}

// Four characters become their codes, so "AB12" gives 65, 66, 49, 50. A text of another length
// gives four times 255, which PasswordText reads as no password from the first byte.
std::array<std::uint8_t, 4> PasswordBytes(const QString& text)
{
    std::array<std::uint8_t, 4> bytes{255, 255, 255, 255};
    if (text.size() == 4)
        for (int i = 0; i < 4; ++i)
            bytes[std::size_t(i)] = std::uint8_t(text[i].toLatin1());
    return bytes;
}

QString PasswordText(const std::array<std::uint8_t, 4>& bytes)
{
    if (bytes[0] == 255)
        return {};
    QString text;
    for (std::uint8_t b : bytes)
        text += QChar(char16_t(b));
    return text;
}

// Refuses an arrow key when the project does not free it or the caller's optional test objects,
// then a key already taken on the page by an object or a page function. The object's own key is
// exempt, so an unchanged choice passes. Without a page only the arrow tests apply.
int CheckKeyChoice(int key, int ownKey, const THmPageData* page, const std::function<bool(int)>& refusedArrow)
{
    if ((!Gorm().EnableUD && (key == kKeyUp || key == kKeyDown)) || (refusedArrow && refusedArrow(key)))
        return kMsgUpDownNotRedefinable;
    if (page && IsListKey(key) && key != ownKey
        && (page->ObjKeyUsed[std::size_t(key)] || page->PgKeyUsed[std::size_t(key)]))
        return kMsgKeyUsed;
    return kPass;
}

namespace {

// The key an object of the page is bound to; 255 for objects without one.
int BoundKey(const TKaObj& obj)
{
    if (const auto* btn = dynamic_cast<const TKaBtn*>(&obj))
        return btn->RefKey;
    if (const auto* input = dynamic_cast<const TKaGetVal*>(&obj))
        return input->RefKey;
    return 255;
}

} // namespace

// Extends the plain "key used" message with the holder of the key. The first object bound to it is
// named with its label and top-left position; if there is none, the page's own key setting is
// named with the page number. When neither is found, the plain message stays.
QString KeyUsedText(int key, const THmPageData* page)
{
    const QString used = ui::MessageText(kMsgKeyUsed);
    if (!page || !IsListKey(key))
        return used;
    QString holder;
    for (const auto& obj : page->Objects)
        if (obj && BoundKey(*obj) == key) {
            const TObjRecHead at = obj->RecHeadGeometry();
            holder = prj::ProjectHost().ObjectLabel(obj->ObjType) + QStringLiteral(" [") + QString::number(at.X0) +
                     u',' + QString::number(at.Y0) + u']';
            break;
        }
    if (holder.isEmpty() && page->PgKeyUsed[std::size_t(key)])
        holder = prj::ProjectHost().MenuCaption(QStringLiteral("MmFunKeyEt")) + QStringLiteral(" (") +
                 ui::MessageText(kMsgPageNumber) + u' ' + QString::number(page->PageNo) + u')';
    if (holder.isEmpty())
        return used;
    // The key names stand in one run of messages, so the key number is the offset from the first.
    return used + u' ' + ui::MessageText(kMsgFunctionKeys.First + key) + u' ' + ui::MessageText(kMsgKeyBoundTo) +
           u' ' + holder + u'.';
}

void StoreRefKey(std::uint8_t& refKey, bool checked, int chosen, THmPageData* page)
{
    // The old key is released before the new one is claimed. If both are the same, its mark is
    // cleared and set again, so it ends as used; in the other order it would end as free.
    if (page && IsListKey(refKey))
        page->ObjKeyUsed[refKey] = 0;
    if (checked && IsListKey(chosen)) {
        refKey = std::uint8_t(chosen);
        if (page)
            page->ObjKeyUsed[std::size_t(chosen)] = 1;
    } else {
        // 255 stands for no key, as in BoundKey. An unchecked box or a choice outside the list
        // ends here, with the old key already released.
        refKey = 255;
    }
}

// The last step of storing: it runs after the fields are written, so the repaint uses the new
// values. It also keeps the object on the screen and marks the project as changed.
void FinishObject(TKaObj& obj, bool showFont)
{
    if (showFont)
        DialogHost().ShowObjFont(obj);
    obj.BmpRePaint();
    prj::KeepOnScreen(obj);
    prj::MarkChanged();
}

// Applies the digit limit to what the field holds now, dropping surplus characters at the end.
void LimitDevEdit(QLineEdit* edit)
{
    SetText(edit, LimitDevText(edit->text()));
}

} // namespace dlg
