#pragma once
// Driving a setting dialog offscreen as a user does, and the stored record
// of its object to compare before and after.
#include "dialogfixture.h"
#include "objects/recordsink.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace dlgfix {

inline std::vector<std::uint8_t> RecordOf(const TKaObj& obj)
{
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    if (prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj.ObjType))
        writer(obj, sink, 0);
    return bytes;
}

// A new object of type as the object factory makes it, current on the page.
template <typename T>
T& NewObj(Host& host, TKaObjType type)
{
    std::unique_ptr<TKaObj> obj = prj::CreateObj(host.Page, type);
    auto* typed = dynamic_cast<T*>(obj.get());
    EXPECT_NE(typed, nullptr);
    obj.release();
    return host.Put(std::unique_ptr<T>(typed));
}

// The user picks item index from the list's popup.
inline void Choose(QComboBox* box, int index)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

inline void Retype(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

} // namespace dlgfix
