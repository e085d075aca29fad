/*
 * Turns ad network values into names for the log and reads an ad sequence from JSON, rejecting
 * unknown keys.
 */
#include "game/ads/ad_sequence.h"

namespace cw {

std::string AdNetworkName(AdNetwork n) {
  const auto& names = EnumNames<AdNetwork>::names();
  // The range check keeps a value without a name from indexing past the table: 9 comes back as
  // "9".
  const int i = static_cast<int>(n);
  return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
}

void FieldCodec<AdSequence>::Read(const Json& j, AdSequence& v, LoadContext& ctx) {
  if (!j.is_object()) throw ContentError("expected an ad sequence object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    try {
      if (key == "adSequence")
        FieldCodec<std::vector<AdNetwork>>::Read(*it, v.adSequence, ctx);
      else if (key == "failOver")
        FieldCodec<AdNetwork>::Read(*it, v.failOver, ctx);
      else if (key == "failOver2")
        FieldCodec<AdNetwork>::Read(*it, v.failOver2, ctx);
      else if (key == "skipFirst")
        FieldCodec<bool>::Read(*it, v.skipFirst, ctx);
      else
        throw ContentError("unknown key (adSequence, failOver, failOver2 or skipFirst)");
    } catch (const ContentError& e) {
      // Prefixing the key on the way out tells which entry of the sequence failed.
      throw ContentError(key + ": " + e.what());
    }
  }
}

}  // namespace cw
