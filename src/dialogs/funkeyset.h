#pragma once
// The function-key dialog: the 14 panel keys of the project (when
// Gorm().EditSysLevel is set) or of the active page, each with a button kind
// and its settings. It edits its own copy of the keys, which Close and the
// close box put back; there is no cancel. The logic is TFunKeySetLogic.
#include "dialogs/buttonkinds.h"
#include "dialogs/funkeysetlogic.h"
#include "dialogs/levelcopydialog.h"

class QTableWidget;

class TFunKeySet : public dlg::TLevelCopyDialog, public dlg::TButtonKindGroups {
    Q_OBJECT
public:
    explicit TFunKeySet(QWidget* owner = nullptr);
    ~TFunKeySet() override;

    static std::unique_ptr<QDialog> Make(QWidget* owner) { return MakeForLevel<TFunKeySet>(owner); }

    QTableWidget* FunKey_Grid;
    QComboBox* State_Box; // never shown
    QLabel* Label1;
    QComboBox* ComboBox_UserLevel;
    QLineEdit* PassTxt; // never shown
    QPushButton* SetBtn;
    QPushButton* DelBtn;
    QPushButton* DelAllBtn;
    QPushButton* CloseBtn;

    void FormShow();

    dlg::TFunKeySetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend struct dlg::TButtonKindGroups;
    friend struct dlg::TStateSourceGroup;
    void PutBack() override;
    void FillKeyGrid();
    void FillStateBox();
    void ReadControls();
    void ShowControls();
    // A refused key names what uses it.
    void ShowMessageOf(int msg);

    std::unique_ptr<dlg::TFunKeySetLogic> logic_;
};
