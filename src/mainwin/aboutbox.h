#pragma once
// Help > Version: the program's icon, name and version, and a link to its
// web page.
#include <QDialog>

class QLabel;
class QPushButton;

namespace mw {

// The web page the about box links to.
inline constexpr char kAboutUrl[] = "https://www.example.com/quorrelix/";

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Label1; // the link
    QPushButton* OKButton;

    void FormShow();
    void Label1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mw
