#pragma once
// The splash window shown while the program starts: the splash picture of
// the program folder with the version over it. Without the picture it is an
// empty splash; start-up goes on.
#include <QWidget>

class QLabel;

namespace mw {

class TLogo : public QWidget {
    Q_OBJECT
public:
    explicit TLogo(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* VersionLabel;
    QLabel* VersionNumber;

    void FormCreate();
    bool PictureLoaded() const;
};

} // namespace mw
