/*
 * Turns a password into the text kept in the settings and checks typed text against either that
 * text or the older salted SHA-256 form. makeStoredPassword and passwordMatches call sodiumReady
 * before any libsodium password-hash call, so the library is set up once per process. sha256 and
 * toHex wrap libsodium's SHA-256 and lowercase hex for shared use. The old form is decoded by
 * fromHex and checked by sha256Matches, which treats any malformed salt or digest as a mismatch.
 */
#include "storage/password.h"

#include <sodium.h>

namespace kestrin::storage {
namespace {

// The form earlier builds wrote; read, never written.
constexpr std::string_view kSha256Prefix = "h1$";

// Two lowercase hex digits per byte; an odd length or any other character, uppercase digits
// included, gives nothing, so a damaged value fails the match. Example: "0aff" gives the bytes
// 0x0a and 0xff.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // High digit times 16 plus low digit: 'f','f' gives 15 * 16 + 15 = 255.
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// rest: what follows "h1$", the salt in hex, "$" and the digest in hex.
bool sha256Matches(std::string_view rest, std::string_view typed) {
    const std::size_t split = rest.find('$');
    if (split == std::string_view::npos) return false;
    const auto salt = fromHex(rest.substr(0, split));
    const auto stored = fromHex(rest.substr(split + 1));
    // The stored digest must be exactly as long as a SHA-256 digest, so the comparison below stays
    // within both buffers.
    if (!salt || !stored || stored->size() != crypto_hash_sha256_BYTES) return false;
    // Salt bytes first, then the typed text, the order the old form hashed them in.
    std::string message(*salt);
    message.append(typed);
    const Sha256Digest digest = sha256(message);
    // Looked at in full whatever differs first, so the time taken tells a guesser nothing.
    return sodium_memcmp(digest.data(), stored->data(), digest.size()) == 0;
}

bool sodiumReady() {
    // sodium_init may be called again and again, but once is enough; it is safe from any thread.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

// The array sha256 returns must be exactly the size crypto_hash_sha256 writes into it.
static_assert(sizeof(Sha256Digest) == crypto_hash_sha256_BYTES);

Sha256Digest sha256(std::string_view bytes) {
    Sha256Digest out{};
    crypto_hash_sha256(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return out;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xf]);
    }
    return out;
}

std::optional<std::string> makeStoredPassword(std::string_view password) {
    // No hashing for an empty password: the empty result is what isPasswordSet reads as no
    // password.
    if (password.empty()) return std::string();
    if (!sodiumReady()) return std::nullopt;
    // Zero-filled, so the hash string written into it is NUL-terminated and the string built below
    // stops there.
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), password.data(), password.size(), kPasswordPasses, kPasswordMemoryBytes) != 0) {
        return std::nullopt;
    }
    return std::string(out.data());
}

bool isPasswordSet(std::string_view stored) { return !stored.empty(); }

bool passwordMatches(std::string_view stored, std::string_view typed) {
    if (stored.starts_with(kSha256Prefix)) return sha256Matches(stored.substr(kSha256Prefix.size()), typed);
    // Anything without libsodium's prefix, or too long to fit its string buffer, matches nothing;
    // an empty stored value therefore never matches.
    if (!stored.starts_with(crypto_pwhash_STRPREFIX) || stored.size() >= crypto_pwhash_STRBYTES) return false;
    if (!sodiumReady()) return false;
    // The verify call wants a NUL-terminated C string, which a string_view need not be.
    const std::string terminated(stored);
    return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace kestrin::storage
