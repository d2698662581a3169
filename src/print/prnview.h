#pragma once
// The print preview: one sheet of the printout at a time at a sixth of the
// paper's size, stepped through with Previous and Next, printed from here
// through the settings dialog's print dialog.
#include "print/prnengine.h"

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;

namespace prn {

class TPrnSet;

class TPrnView : public QDialog {
    Q_OBJECT
public:
    // The settings dialog owns the preview and lends it its print dialog.
    TPrnView(TPrnSet& owner, const TPrintOptions& options);
    ~TPrnView() override;

    TPrnEngine Engine;

    QLabel* PreImg;
    QFrame* Panel1;
    QPushButton* PrePgBtn;
    QPushButton* NextPgBtn;
    QPushButton* PrnBtn;
    QPushButton* CancelBtn;

    // The sheet shown.
    const QImage& Sheet() const { return sheet_; }

    void FormShow();
    // Each time the window becomes active: the items collected in the
    // preview's geometry, unless they already were and the project has not
    // changed since; the sheet shown.
    void FormActivate();
    void PrePgBtnClick();
    void NextPgBtnClick();
    void PrnBtnClick();
    void CancelBtnClick();
    void UpdatePageButtons();

    // Releases the items and reports pages that could not be read whole,
    // however the window closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowSheet();
    void SetButtonsEnabled(bool enabled);

    TPrnSet& owner_;
    QImage sheet_;
    // The items stand for the preview's geometry and the project as it is.
    bool itemsCollected_ = false;
};

} // namespace prn
