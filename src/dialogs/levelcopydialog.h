#pragma once
// A dialog that edits its own copy of one level's list: the project's when
// Gorm().EditSysLevel is set, else the active page's. There is no cancel:
// Close and the close box both put the copy back.
#include <QDialog>
#include <memory>

namespace dlg {

class TLevelCopyDialog : public QDialog {
public:
    using QDialog::QDialog;

    // The dialog for the level Gorm().EditSysLevel chooses; null at page
    // level without an active page.
    template <typename Dialog>
    static std::unique_ptr<QDialog> MakeForLevel(QWidget* owner)
    {
        return LevelAvailable() ? std::make_unique<Dialog>(owner) : nullptr;
    }

    void CloseBtnClick();
    // The copy back into the level, once a showing.
    void FormClose();

protected:
    void reject() override;
    // At each showing: the copy goes back again at its close.
    void RearmClose() { closed_ = false; }
    virtual void PutBack() = 0;

private:
    static bool LevelAvailable();

    bool closed_ = false;
};

} // namespace dlg
