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
namespace ka {
class RecordSink;
}

namespace prj {

inline constexpr std::size_t kBtnKindOffset = 62;
inline constexpr std::size_t kBtnTailOffset = 63;

// Where the states begin for a kind: behind the kind byte and its tail.
std::size_t BtnStatesOffset(std::uint8_t btnKind);

// The whole record at the end of out; its length, or 0 (out unchanged)
// when a count or the length does not fit its field.
std::size_t AppendBtnRecord(std::vector<std::uint8_t>& out, const TKaBtn& obj);

// The page writer's entry: 0, and nothing written, for an object that is no
// button or a record that cannot be stored.
int WriteBtnRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
