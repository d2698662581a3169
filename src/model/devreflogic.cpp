#include "devreflogic.h"

#include "model/katypedata.h"
#include "model/language.h"
#include "model/msgno.h"
#include "model/projectmodel.h"

namespace {

// Of a preset text only this much is matched against the device names.
constexpr qsizetype kMatchLength = 49;

QString PadLeft(const QString& text, int digits)
{
    return text.size() < digits ? QString(digits - text.size(), u'0') + text : text;
}

} // namespace

TDevRefLogic::TDevRefLogic(mdl::TDevPickerFields& fields, TKaTypeData& kaType, const TProjectModel& gorm)
    : f_(fields), k_(kaType), g_(gorm)
{
}

// The bare-number rules are the controller's: a reference into the panel's
// own memory keeps its "@B"/"@V" name even on such a controller.
bool TDevRefLogic::NumberOnlyNamed() const { return k_.NumberOnly() && Named && f_.IsPlcMem; }

void TDevRefLogic::FillDeviceList()
{
    DevEntries.clear();
    if (!f_.IsPlcMem) {
        const bool bit = f_.DevKind == 1 || f_.DevKind == 0 || f_.DevKind == 3;
        const bool word = f_.DevKind == 2 || f_.DevKind == 0 || f_.DevKind == 3;
        if (bit)
            DevEntries << g_.HmiBitDev.Name;
        if (word)
            DevEntries << g_.HmiWordDev.Name;
        return;
    }
    for (const TDeviceRec& d : k_.DeviceTable) {
        if (k_.LenSpecificRanges && (d.RangeCount() < 1 || d.RangeClass[0] != f_.ValueLen))
            continue;
        bool offer = false;
        switch (f_.DevKind) {
        case 2:
            offer = d.Kind == 1 || d.Kind == 2;
            break;
        case 1:
            offer = d.Kind == 0 || d.Kind == 2;
            break;
        case 0:
        case 3:
            offer = !(d.Kind == 0 && k_.LenSpecificRanges);
            break;
        default:
            break;
        }
        if (offer)
            DevEntries << d.Name;
    }
}

void TDevRefLogic::DevChkClick()
{
    if (Named) {
        DevBoxVisible = !NumberOnlyNamed();
        DevBoxEnabled = true;
        FillDeviceList();
        CaptionMsg = kMsgDeviceNumber;
    } else {
        DevBoxVisible = true;
        DevBoxEnabled = false;
        DevEntries = QStringList{QStringLiteral("$")};
        CaptionMsg = kMsgAbsoluteAddress;
    }
    DevIndex = 0;
}

// The text the list entries are matched against: on a number-only controller
// the number padded and prefixed with the wildcard device the kind asks for.
QString TDevRefLogic::MatchText() const
{
    if (!NumberOnlyNamed())
        return f_.DevText;
    switch (f_.DevKind) {
    case 1:
        return QStringLiteral("*BIT") + f_.DevText;
    case 2:
        return QStringLiteral("*VAL") + f_.DevText;
    case 3:
        return (f_.DevText.startsWith(u'0') || f_.DevText.startsWith(u'1') ? QStringLiteral("*BIT")
                                                                             : QStringLiteral("*VAL")) +
               f_.DevText;
    default:
        return f_.DevText;
    }
}

void TDevRefLogic::FormShow()
{
    DevChkEnabled = true;
    CaptionMsg = kMsgDeviceNumber;
    DevNumText.clear();
    DevIndex = 0;

    MemTypeIndex = f_.IsPlcMem ? 0 : 1;
    DevChkClick();

    if (!Named) {
        if (k_.DeviceTable.empty()) {
            CaptionMsg = kMsgAbsoluteAddress;
        } else if (k_.DeviceTable.front().Name == QLatin1String("$")) {
            // Such a controller is addressed absolutely only.
            DevBoxEnabled = false;
            DevChkEnabled = false;
            CaptionMsg = kMsgAbsoluteAddress;
        }
    }

    f_.DevText = f_.DevText.toUpper();
    if (NumberOnlyNamed())
        f_.DevText = PadLeft(f_.DevText, k_.NumberDigits());

    const QString text = MatchText().left(kMatchLength);
    for (int i = 0; i < DevEntries.size(); ++i) {
        if (text.startsWith(DevEntries[i])) {
            DevIndex = i;
            DevNumText = text.mid(DevEntries[i].size());
            break;
        }
    }
    DevBoxVisible = !NumberOnlyNamed();
}

void TDevRefLogic::QvMemTypeClick(int index)
{
    MemTypeIndex = index;
    if (index == 0) {
        f_.IsPlcMem = true;
        f_.DevText = f_.DevKind == 2 ? k_.DefaultWordText : k_.DefaultBitText;
    } else {
        f_.IsPlcMem = false;
        if (Named)
            f_.DevText = (f_.DevKind == 2 ? g_.HmiWordDev.Name : g_.HmiBitDev.Name) + u'0';
    }
    FormShow();
}

bool TDevRefLogic::ComboBoxHMIComChange(int port)
{
    Port = port;
    const bool slave = (port == 0 && g_.Com1Slave) || (port == 1 && g_.Com2Slave);
    // No controller is reached through a port on which the panel is the
    // slave. Choosing a master port again does not switch back.
    if (!slave || MemTypeIndex == 1)
        return false;
    QvMemTypeClick(1);
    return true;
}

bool TDevRefLogic::Confirm(const QString& devEntry, const QString& number, int station)
{
    const QString text = NumberOnlyNamed() ? PadLeft(number, k_.NumberDigits()) : devEntry + number;
    struct Try {
        int Kind;
        std::uint8_t Class;
    };
    // Any width and class will do: whether the device suits the caller's
    // value is the caller's own check. The widths 32, 0 and 16 in turn.
    static constexpr Try kTries[] = {{2, 0}, {2, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}};
    bool accepted = false;
    for (const Try& t : kTries)
        if ((accepted = k_.CheckDevText(text, {.Kind = t.Kind, .RangeClass = t.Class, .Named = Named,
                                               .PanelMem = !f_.IsPlcMem})))
            break;
    if (!accepted)
        return false;
    f_.DevText = text;
    f_.ComAddr = std::uint8_t(station);
    f_.IsPlcMem = MemTypeIndex == 0;
    return true;
}

QString TDevRefLogic::RefusalText(const QString& devEntry, const QString& number) const
{
    const QString text = NumberOnlyNamed() ? PadLeft(number, k_.NumberDigits()) : devEntry + number;
    QStringList ranges;
    for (int kind : {0, 1})
        for (const QString& range :
             k_.ValidRanges({.Kind = kind, .Named = Named, .PanelMem = !f_.IsPlcMem})) {
            // Only the chosen device's: "D" is not "DD".
            const QString after = range.mid(devEntry.size(), 1);
            const bool chosen = !Named || devEntry.isEmpty() ||
                                (range.startsWith(devEntry) && (after.isEmpty() || !after[0].isLetter()));
            if (chosen && !ranges.contains(range))
                ranges << range;
        }
    QString fault = ui::MessageText(kMsgDeviceError) + u'\n' + text;
    if (!ranges.isEmpty())
        fault += u'\n' + ui::MessageText(kMsgValidDevices) + u' ' + ranges.join(QStringLiteral(", "));
    return fault;
}

QString TDevRefLogic::LimitNumber(const QString& text) const
{
    // Absolute addresses and panel devices are not bare numbers.
    if (!NumberOnlyNamed() || k_.NumberDigits() == 0 || text.startsWith(u'$'))
        return text;
    QString t = text;
    while (t.size() > k_.NumberDigits())
        t.chop(1);
    return t;
}

QString TDevRefLogic::KeypadAppend(const QString& text, bool allSelected, const QString& key)
{
    return (allSelected ? QString() : text) + key;
}
