#pragma once
// The multiple-copy dialog: lays out copies of the one selected object in a
// grid of columns and rows, each copy's device addresses stepped by its
// number. It opens through the dialog factory (kind MultiCopy) with the page
// as owner, and is FrmMultiCopy() for as long as it exists.
#include "editor/multicopy.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class THmPage;

class TFrmMultiCopy : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMultiCopy(QWidget* owner = nullptr);
    ~TFrmMultiCopy() override;

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* ChkboxHdir = nullptr;
    QSpinBox* UD_DirH = nullptr; // the count's edit field and up-down in one
    QCheckBox* ChkboxVdir = nullptr;
    QSpinBox* UD_DirV = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* UD_DisH = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* UD_DisV = nullptr;
    QCheckBox* ChkBoxInsAddr = nullptr;
    QGroupBox* RdoGpInsAddr = nullptr;
    QButtonGroup* InsAddrItems = nullptr; // ids 0 along rows, 1 down columns
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    void FormShow();
    void ChkboxHdirClick();
    void ChkboxVdirClick();
    void ChkBoxInsAddrClick();
    // Makes the copies on the page of the view mode, then closes.
    void BtnOKClick();
    void BtnCancelClick();

    // What the controls say now.
    ed::TMultiCopySettings Settings() const;

protected:
    void showEvent(QShowEvent* event) override;
};

namespace ed {

// The copies on a screen page: one undo step for them all, the source on
// the clipboard, one paste per cell, the source current and alone selected.
void MultiCopyOnPage(THmPage& page, const TMultiCopySettings& settings);

// The boot-screen page's copies (view mode 1); its page installs them.
using TBootScreenMultiCopy = std::function<void(const TMultiCopySettings&)>;
void SetBootScreenMultiCopy(TBootScreenMultiCopy copy);

// Registers the dialog's maker with the dialog factory.
void RegisterMultiCopyDialog();

} // namespace ed
