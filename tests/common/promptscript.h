#pragma once
// Scripted answers for the message boxes, file dialogs and modal runs that
// the code under test asks for, installed for the life of the object. Plain
// boxes with only OK need no script; an unscripted question or file dialog
// fails the test and gets its safest answer.
#include "ui/uiprompt.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testing_ui {

class PromptScript {
public:
    PromptScript()
    {
        prevMessage_ = ui::SetMessageHandler([this](const ui::MessageRequest& r) { return OnMessage(r); });
        prevFile_ = ui::SetFileHandler([this](const ui::FileRequest& r) { return OnFile(r); });
        prevModal_ = ui::SetModalHandler([this](QDialog& d) { return OnModal(d); });
    }
    ~PromptScript()
    {
        ui::SetMessageHandler(std::move(prevMessage_));
        ui::SetFileHandler(std::move(prevFile_));
        ui::SetModalHandler(std::move(prevModal_));
    }
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    // The answers (ui::mrYes, ...) of the next questions, in order; boxes
    // with only OK take none.
    void Answer(int modalResult) { answers_.push_back(modalResult); }
    // The paths the next file dialogs return ("" for cancel).
    void File(const QString& path) { files_.push_back(path); }
    // What the next modal runs do with their dialog; the result is theirs.
    void Modal(std::function<int(QDialog&)> run) { modals_.push_back(std::move(run)); }

    std::vector<ui::MessageRequest> Messages;
    std::vector<ui::FileRequest> FileRequests;

    QStringList Texts() const
    {
        QStringList t;
        for (const ui::MessageRequest& m : Messages)
            t << m.Text;
        return t;
    }

private:
    int OnMessage(const ui::MessageRequest& r)
    {
        Messages.push_back(r);
        if (r.Shown == ui::btOk)
            return ui::mrOk;
        if (!answers_.empty()) {
            const int a = answers_.front();
            answers_.pop_front();
            return a;
        }
        ADD_FAILURE() << "unscripted question: " << r.Text.toStdString();
        return ui::SafestAnswer(r.Shown);
    }
    QString OnFile(const ui::FileRequest& r)
    {
        FileRequests.push_back(r);
        if (files_.empty()) {
            ADD_FAILURE() << "unscripted file dialog: " << r.Caption.toStdString();
            return {};
        }
        const QString f = files_.front();
        files_.pop_front();
        return f;
    }
    int OnModal(QDialog& d)
    {
        if (modals_.empty()) {
            ADD_FAILURE() << "unscripted modal dialog: " << d.objectName().toStdString();
            return ui::mrCancel;
        }
        auto run = std::move(modals_.front());
        modals_.pop_front();
        return run(d);
    }

    std::deque<int> answers_;
    std::deque<QString> files_;
    std::deque<std::function<int(QDialog&)>> modals_;
    ui::MessageHandler prevMessage_;
    ui::FileHandler prevFile_;
    ui::ModalHandler prevModal_;
};

} // namespace testing_ui
