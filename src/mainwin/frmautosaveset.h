#pragma once
// The auto-save settings dialog: auto-save on or off, and whether it saves
// before each compile or at an interval of 1 to 200 minutes. The logic is
// TAutoSaveChoice; the dialog only shows it and reads it back.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace mw {

inline constexpr int kMinAutoSaveMinutes = 1;
inline constexpr int kMaxAutoSaveMinutes = 200;
inline constexpr int kDefaultAutoSaveMinutes = 3;

// What the dialog shows, and what OK stores from it.
struct TAutoSaveChoice {
    bool On = true;
    bool Interval = false; // item 1: save at an interval; item 0: before each compile
    int Minutes = kDefaultAutoSaveMinutes;

    // The dialog's start from the stored values: an interval of 1 or more
    // selects item 1 and shows it (within the spin box's range).
    static TAutoSaveChoice FromStored(bool autoSave, int minutes);
    // The stored interval: the minutes when on at an interval, else -1.
    int StoredMinutes() const;
};

class TFrmAutoSaveSet : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAutoSaveSet(QWidget* owner = nullptr);

    // Creates, runs and frees the dialog; true when OK stored new values in
    // Gorm().
    static bool Run(QWidget* owner);

    QCheckBox* ChkBox_Save;
    QGroupBox* Rg_Set;
    QRadioButton* Rg_SetBeforeCompile;
    QRadioButton* Rg_SetInterval;
    QSpinBox* EdtTime; // its arrows are the spin button
    QLabel* EdtMin;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    void FormShow();
    void ChkBox_SaveClick();
    void Rg_SetClick();
    void CSpinBtnUpClick();
    void CSpinBtnDownClick();
    void BtnOKClick();
    void BtnCancelClick();

    TAutoSaveChoice Choice() const;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace mw
