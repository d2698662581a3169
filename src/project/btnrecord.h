#pragma once
// The stored record of the button: three device references (write, read,
// notify), the notify order and state, the state count, the function key,
// the appearance, the user level and the kind with the tail its action
// needs, then per state a picture, a text and the text as the button draws
// it.
#include <cstddef>
#include <cstdint>
#include <vector>

class TKaObj;
class TKaBtn;
struct TPgFunKeyRec;
namespace ka {
class RecordSink;
}

namespace prj {

class ObjRecordBuilder;

// What the action of a button or a panel function key stores behind its kind
// byte; a kind without a tail stores nothing.
void PutKindTail(ObjRecordBuilder& rec, const TKaBtn& btn);
void PutKindTail(ObjRecordBuilder& rec, const TPgFunKeyRec& key);

// Where the states begin for a kind: behind the kind byte and its tail.
std::size_t BtnStatesOffset(std::uint8_t btnKind);

// Append and Write return what objrecordbuilder.h says.
std::size_t AppendBtnRecord(std::vector<std::uint8_t>& out, const TKaBtn& obj);

int WriteBtnRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
