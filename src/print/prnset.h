#pragma once
// The print settings dialog: what goes on paper (file name, page pictures,
// titles, page-change conditions, object data), in which order and how many
// items a sheet; the printer setup, the preview, and the direct print. Every
// opening starts from the defaults; the opener sets PrintMode.
#include "print/printoptions.h"

#include "objects/result.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPageSetupDialog;
class QPagedPaintDevice;
class QPrintDialog;
class QPushButton;
class QRadioButton;

namespace prn {

class TPrnEngine;

// The sheets offered for printing: at least one, so that nothing to print
// still gives a range (a blank sheet).
int SheetsOffered(const TPrnEngine& engine);

// The engine's print onto device with a progress dialog over parent, which
// shows once the sheets take more than a second; its Cancel stops the print
// at the next sheet (the engine's Cancelled).
ka::Result PrintShowingProgress(TPrnEngine& engine, QPagedPaintDevice& device, QWidget* parent);

class TPrnSet : public QDialog {
    Q_OBJECT
public:
    explicit TPrnSet(QWidget* owner = nullptr);
    ~TPrnSet() override;

    // Creates the dialog for printMode (kPrintScreenPages or
    // kPrintBootScreen), runs it and frees it; the modal result.
    static int Run(QWidget* owner, int printMode);

    int PrintMode = kPrintScreenPages;

    QGroupBox* RdoGp;
    QButtonGroup* RdoGpItems;
    QGroupBox* GroupBox1;
    QCheckBox* FileNameChk;
    QCheckBox* DispChk;
    QCheckBox* TitleChk;
    QCheckBox* PgChxChk;
    QCheckBox* ObjInfChk;
    QGroupBox* RdoGpSize;
    QButtonGroup* RdoGpSizeItems;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* SetupBtn;
    QPushButton* CancelBtn;
    QPageSetupDialog* PrnSetDlg = nullptr; // made by the first setup
    QPrintDialog* PrnDlg;

    // What the controls choose, for the engine.
    TPrintOptions Options() const;

    // Runs PrnDlg for sheets 1..sheets, all preselected; on confirmation
    // the range chosen, within 1..sheets.
    bool AskSheetRange(int sheets, int& from, int& to);

    void FormShow();
    void SetupBtnClick();
    void PreviewBtnClick();
    void PrintBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetControlsEnabled(bool enabled);
};

} // namespace prn
