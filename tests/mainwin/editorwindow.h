#pragma once
// The main window as a user drives it in a test: File > New with the model
// dialog confirmed, drags on a page, the tool buttons as widgets and the
// page windows' frames. Pictures go where NORVIK_GRAB_DIR says.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "project/katype.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testing_mw {

class EditorWindow : public ::testing::Test {
protected:
    explicit EditorWindow(const char* settingsName) : settings_(settingsName)
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        Gorm().OpenDlgInitialDir = docs_.path();
        gorm_->resize(1440, 800);
        gorm_->show();
    }
    ~EditorWindow() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    void Trigger(const char* name)
    {
        QAction* action = gorm_->Action(name);
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
    }
    void NewProject()
    {
        script_.Modal([](QDialog& dialog) {
            auto& model = dynamic_cast<TKaType&>(dialog);
            model.FormShow();
            model.OkBtnClick();
            return model.result();
        });
        Trigger("MmNew");
    }
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        const auto send = [&w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, {});
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // The button of a tool as the user sees it; it takes a click only when
    // it and every widget above it are enabled (isEnabled says so).
    static QToolButton* Button(QToolBar& bar, QAction& tool)
    {
        return qobject_cast<QToolButton*>(bar.widgetForAction(&tool));
    }
    static bool Clickable(const QToolButton* button)
    {
        return button && button->isEnabled() && button->isVisibleTo(button->window());
    }
    // The tools of a bar a user can see, by their buttons.
    static std::vector<QAction*> ShownTools(QToolBar& bar)
    {
        std::vector<QAction*> tools;
        for (QAction* tool : bar.actions())
            if (!tool->isSeparator() && tool->isVisible())
                tools.push_back(tool);
        return tools;
    }

    QMdiSubWindow* FrameOf(QWidget* page)
    {
        for (QMdiSubWindow* frame : gorm_->PageArea->subWindowList())
            if (frame->isAncestorOf(page))
                return frame;
        return nullptr;
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    QTemporaryDir docs_;
    testing_ui::PromptScript script_;
    std::unique_ptr<mw::TGorm> gorm_;
};

} // namespace testing_mw
