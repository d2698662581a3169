#pragma once
// A controller from the fixture device files of tests/data/HMI, a page with
// a current object behind a fake dialog host, and the messages the dialogs
// show.
#include "dialogs/dialoghost.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "project/pagedata.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace dlgfix {

inline constexpr int kGeneral = 3; // D words 1000.., C200-255 a 32-bit range, M bits
inline constexpr int kLenSpecific = 20; // D 16-bit words, L 32-bit words; ranges by length
inline constexpr int kNumberOnly = 30; // bare four-digit numbers

inline void Load(int machineId)
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = QStringLiteral(NORVIK_TEST_DATA "/");
    const ka::Result r = KaType().ReadDeviceFile(machineId);
    ASSERT_TRUE(r) << "M" << machineId << ".hmi: " << r.Error.toStdString();
}

// Stands in for the main window: one page, and what the dialogs asked of it.
class Host : public dlg::TDialogHost {
public:
    Host() { previous_ = dlg::SetDialogHost(this); }
    ~Host() override { dlg::SetDialogHost(previous_); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    THmPageData Page;
    std::vector<TKaObj*> FontShown;
    std::vector<TKaObj*> StatesShown;

    THmPageData* ActivePage() override { return &Page; }
    void ShowObjFont(TKaObj& obj) override { FontShown.push_back(&obj); }
    void ShowObjStates(TKaObj& obj) override { StatesShown.push_back(&obj); }

    // obj becomes the page's current object.
    template <typename T>
    T& Put(std::unique_ptr<T> obj)
    {
        T& o = *obj;
        Page.Objects.push_back(std::move(obj));
        Page.CurObj = &o;
        return o;
    }

private:
    dlg::TDialogHost* previous_ = nullptr;
};

// The text ui::MessageText gives message n while no message file is loaded.
inline QString Msg(int n) { return QStringLiteral("Message %1").arg(n); }

// The first lines of a refusal: message msg, then the field's label and
// what it holds; what the field takes follows.
inline QString FaultHead(int msg, const QString& label, const QString& text)
{
    return Msg(msg) + u'\n' + label + QStringLiteral(": ") + text;
}

// The same for a refused device with message 17.
inline QString DeviceFaultHead(const QString& label, const QString& text) { return FaultHead(17, label, text); }

// The last line of a refusal of a number field.
inline QString ValuesLine(const QString& low, const QString& high)
{
    return Msg(kMsgValidValues) + u' ' + low + QStringLiteral(" - ") + high;
}

// The order fault of dialog state `state` under order 0 (large to small) or 1.
inline QString OrderFault(int state, int order)
{
    return QStringLiteral("%1 %2 %3 \"%4\".").arg(Msg(88)).arg(state).arg(Msg(kMsgStateOutOfOrder)).arg(Msg(285 + order));
}

} // namespace dlgfix
