#pragma once
// The function-key dialog: the 14 panel keys of the project (when
// Gorm().EditSysLevel is set) or of the active page, each with a button kind
// and its settings. It edits its own copy of the keys, which Close and the
// close box put back; there is no cancel. The logic is TFunKeySetLogic.
#include "dialogs/buttonkinds.h"
#include "dialogs/funkeysetlogic.h"

#include <QDialog>
#include <memory>

class QTableWidget;

class TFunKeySet : public QDialog, public dlg::TButtonKindGroups {
    Q_OBJECT
public:
    explicit TFunKeySet(QWidget* owner = nullptr);
    ~TFunKeySet() override;

    // The dialog for the level Gorm().EditSysLevel chooses; null at page
    // level without an active page.
    static std::unique_ptr<QDialog> Make(QWidget* owner);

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
    void CloseBtnClick();

    dlg::TFunKeySetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    friend struct dlg::TButtonKindGroups;
    friend struct dlg::TStateSourceGroup;
    void FillKeyGrid();
    void FillStateBox();
    void ReadControls();
    void ShowControls();
    // A refused key names what uses it.
    void ShowMessageOf(int msg);
    void FormClose();

    std::unique_ptr<dlg::TFunKeySetLogic> logic_;
    bool closed_ = false;
};
