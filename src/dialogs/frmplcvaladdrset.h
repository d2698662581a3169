#pragma once
// The write-back address dialog: the controller word the panel writes its
// clock (RecCode 1004, the project's clock record) or the number of the page
// it shows (1006, the active page's record) into. The logic is
// TWordAddrLogic.
#include "dialogs/wordaddrform.h"

#include <optional>

class TFrmPLCValAddrSet : public dlg::TWordAddrForm {
    Q_OBJECT
public:
    static constexpr int kClockRec = 1004;
    static constexpr int kPageWriteRec = 1006;

    explicit TFrmPLCValAddrSet(QWidget* owner = nullptr);
    ~TFrmPLCValAddrSet() override;

    int RecCode = kClockRec;

    void FormShow() override;
    void BtnOKClick() override;
    void BtnCancelClick() override;

private:
    // The record RecCode names; none for 1006 without an active page.
    std::optional<dlg::TWordAddrRef> Record() const;
};
