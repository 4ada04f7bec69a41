// The game server's request bodies, one reader a first byte: a body is read into fields that keep
// their limits, or refused with BadRequest and nothing else. What reads must read the same again
// when written back, and a cash-out's signed text must split back into exactly its fields, or one
// signed request could stand for another.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CashSignature.h"
#include "fuzz/FuzzCheck.h"
#include "server/LedgerRequests.h"
#include "server/Requests.h"

namespace {

// Bytes are compared as unsigned, since a signed char would make a UTF-8 byte such as 0xC3
// negative and so count it as a control character.
bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// The limit counts bytes, not letters, so a two-byte UTF-8 letter uses up two. signedField adds
// the CashSignature::fieldFits test to the others, and the raw body goes along as the message of a
// failed check.
void checkText(const std::string& s, std::size_t maxBytes, bool signedField, bool mayBeEmpty, const std::string& in) {
  FUZZ_CHECK(s.size() <= maxBytes, in);
  FUZZ_CHECK(mayBeEmpty || !s.empty(), in);
  FUZZ_CHECK(printable(s), in);
  if (signedField) FUZZ_CHECK(CashSignature::fieldFits(s), in);
}

void checkPlayer(const PlayerFields& p, const std::string& in) {
  checkText(p.openid, kMaxOpenidBytes, true, false, in);
  checkText(p.game, kMaxGameBytes, true, false, in);
  checkText(p.channel, kMaxChannelBytes, false, true, in);
  FUZZ_CHECK(p.os >= INT32_MIN && p.os <= INT32_MAX, in);
}

nlohmann::json playerJson(const PlayerFields& p) {
  return {{"openid", p.openid}, {"game", p.game}, {"channel", p.channel}, {"os", p.os}};
}

// A body written back from what was read must read again: a refusal here is a finding, not the
// refusal of the input.
template <class Read>
auto readAgain(Read read, const nlohmann::json& body, const std::string& in) {
  // The refusal has to be caught here: the entry point's own catch would take this BadRequest for
  // an ordinary refusal of the input and let it pass.
  try {
    return read(body.dump());
  } catch (const BadRequest& e) {
    FUZZ_CHECK(false, std::string(e.what()) + " for " + body.dump() + " from " + in);
    // The rethrow keeps this branch from running off the end of a function that must return a
    // value.
    throw;
  }
}

// Empty pieces are kept: "a&&b" gives "a", "" and "b", and an empty string gives one empty piece.
// A text with n separators therefore always gives n + 1 parts, and a stray separator shows up in
// the count.
std::vector<std::string> split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(by, from)) != std::string::npos; from = at + 1) parts.push_back(s.substr(from, at - from));
  // When the text ends in a separator, from equals its size, which substr accepts and answers with
  // an empty last piece.
  parts.push_back(s.substr(from));
  return parts;
}

// user says which of the two cash requests was read. It decides whether goodsId must be present or
// absent, and which reader gets the body written back.
void checkCash(const CashRequest& r, bool user, const std::string& in) {
  checkPlayer(r.player, in);
  FUZZ_CHECK(r.amount >= INT32_MIN && r.amount <= INT32_MAX, in);
  checkText(r.sign, 64, false, true, in);
  FUZZ_CHECK(r.goodsId.has_value() == user, in);
  if (r.goodsId) {
    checkText(*r.goodsId, 18, true, false, in);
    FUZZ_CHECK(r.goodsId->find_first_not_of("0123456789") == std::string::npos, in);
  }

  // The signed text names each field once, in its order, and nothing else.
  const std::string text = CashSignature::text(r.amount, r.player.game, r.player.openid, r.goodsId, "key");
  // For amount 5, game "g", goods id "18" and openid "o" the signed text has to be
  // "amount=5&gameid=g&goods_id=18&openid=o&key=key", which is five pairs, or four without a goods
  // id.
  std::vector<std::pair<std::string, std::string>> expected = {{"amount", std::to_string(r.amount)},
                                                               {"gameid", r.player.game}};
  if (r.goodsId) expected.emplace_back("goods_id", *r.goodsId);
  expected.emplace_back("openid", r.player.openid);
  expected.emplace_back("key", "key");
  const std::vector<std::string> fields = split(text, '&');
  // The counts must agree before the loop, which indexes expected with positions from fields.
  FUZZ_CHECK(fields.size() == expected.size(), in);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::vector<std::string> kv = split(fields[i], '=');
    // An equals sign inside a value would give three pieces. The size is tested first, so kv[1] is
    // not read when a field has no equals sign.
    FUZZ_CHECK(kv.size() == 2 && kv[0] == expected[i].first && kv[1] == expected[i].second, in);
  }

  // The body calls the game "game" where the signed text says "gameid", so the two are built
  // separately.
  nlohmann::json again = playerJson(r.player);
  again["amount"] = r.amount;
  again["sign"] = r.sign;
  if (r.goodsId) again["goods_id"] = *r.goodsId;
  const CashRequest back = readAgain(user ? readUserCashRequest : readGameCashRequest, again, in);
  FUZZ_CHECK(back.player.openid == r.player.openid && back.player.game == r.player.game &&
                 back.player.channel == r.player.channel && back.player.os == r.player.os && back.amount == r.amount &&
                 back.sign == r.sign && back.goodsId == r.goodsId,
             in);
}

void readOne(uint8_t which, std::string_view body) {
  const std::string in(body);
  switch (which % 8) {
    case 0: {
      const GameSettingRequest r = readGameSettingRequest(body);
      checkText(r.game, kMaxGameBytes, true, false, in);
      checkText(r.channel, kMaxChannelBytes, false, true, in);
      FUZZ_CHECK(r.os >= INT32_MIN && r.os <= INT32_MAX, in);
      const GameSettingRequest back =
          readAgain(readGameSettingRequest, nlohmann::json{{"game", r.game}, {"os", r.os}, {"channel", r.channel}}, in);
      FUZZ_CHECK(back.game == r.game && back.os == r.os && back.channel == r.channel, in);
      break;
    }
    case 1: checkCash(readGameCashRequest(body), false, in); break;
    case 2: checkCash(readUserCashRequest(body), true, in); break;
    case 3: {
      const EmailPayoutRequest r = readEmailPayoutRequest(body);
      checkText(r.game, kMaxGameBytes, true, false, in);
      checkText(r.email, kMaxEmailBytes, false, true, in);
      FUZZ_CHECK(r.os >= INT32_MIN && r.os <= INT32_MAX, in);
      FUZZ_CHECK(r.amount >= 0 && r.amount <= INT32_MAX, in);
      // An order id is a plain word: it goes into the key of a stored request as it is.
      checkText(r.orderId, kMaxOrderIdBytes, true, true, in);
      FUZZ_CHECK(r.orderId.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
                     std::string::npos,
                 in);
      nlohmann::json again = {{"game", r.game}, {"os", r.os}, {"email", r.email}};
      if (r.amount > 0) again["amount"] = r.amount;
      if (!r.orderId.empty()) again["order_id"] = r.orderId;
      const EmailPayoutRequest back = readAgain(readEmailPayoutRequest, again, in);
      FUZZ_CHECK(back.game == r.game && back.os == r.os && back.email == r.email && back.amount == r.amount &&
                     back.orderId == r.orderId,
                 in);
      break;
    }
    case 4: {
      const PlayerFields p = readPlayerRequest(body);
      checkPlayer(p, in);
      const PlayerFields back = readAgain(readPlayerRequest, playerJson(p), in);
      FUZZ_CHECK(back.openid == p.openid && back.game == p.game && back.channel == p.channel && back.os == p.os, in);
      break;
    }
    case 6: {
      // The books' login: every part a plain word, kept whole.
      const LoginRequest r = readLoginRequest(body);
      checkText(r.game, kMaxGameBytes, true, false, in);
      for (const std::string* w : {&r.kind, &r.loginId, &r.secret}) {
        checkText(*w, kMaxTokenBytes, true, false, in);
        FUZZ_CHECK(w->find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
                       std::string::npos,
                   in);
      }
      break;
    }
    case 7: {
      // A credit: its entry id a plain word (it keys the ledger), its amount within the cap.
      const CreditRequest r = readCreditRequest(body);
      checkPlayer(r.player, in);
      checkText(r.entryId, kMaxEntryIdBytes, true, false, in);
      FUZZ_CHECK(r.entryId.find(':') == std::string::npos, in);
      checkText(r.type, kMaxTypeBytes, false, true, in);
      checkText(r.receipt, kMaxReceiptBytes, false, true, in);
      FUZZ_CHECK(r.mills >= -1000000000 && r.mills <= 1000000000 && r.timeMs >= 0, in);
      // A progress report is a count or absent (-1).
      FUZZ_CHECK(r.progress.missionPoints >= -1 && r.progress.missionPoints <= INT32_MAX, in);
      FUZZ_CHECK(r.progress.workLevel >= -1 && r.progress.workLevel <= INT32_MAX, in);
      break;
    }
    case 5: {
      const PushRequest r = readPushRequest(body);
      checkText(r.game, kMaxGameBytes, false, true, in);
      checkText(r.secret, 256, false, true, in);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  // The selector byte is taken first, and what remains is the body.
  const uint8_t which = in.byte();
  try {
    readOne(which, in.rest());
  } catch (const BadRequest& e) {
    // Only BadRequest is caught. An exception of another type leaves the function and ends the run
    // as a finding.
    FUZZ_CHECK(e.code() == ReplyCode::NotJson || e.code() == ReplyCode::BadField, e.what());
    FUZZ_CHECK(e.what()[0] != '\0', std::string(in.rest()));
  }
  return 0;
}
