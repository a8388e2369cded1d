/*
 * Splits marked-up text into coloured runs in three passes over one token list. Tokenize cuts the
 * source into literal and tag tokens that hold only ranges, MatchTags marks the tags that have a
 * partner, and Parse walks the result with a stack of colours. Matching has to finish before the
 * walk, because whether an opening tag takes effect depends on a closing tag further on. A tag
 * that fails either step comes out as its own source text.
 */
#include "Engine/UI/RichText.h"

#include <charconv>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

// `matched` is set by MatchTags alone, and `color` carries a parsed value only on an opening
// colour tag. begin and end include the angle brackets, so an unmatched tag can be copied back
// exactly as written.
struct Token {
    size_t begin = 0, end = 0;  // source range
    bool isTag = false;
    bool closing = false;
    bool matched = false;
    TagKind kind = TagKind::Color;
    Color color;
};

std::string_view Unquote(std::string_view value) {
    // Double or single quotes, as Unity takes them (<color='red'>).
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The tag whose body (between '<' and '>') is `body`, if it is one we know.
bool ParseTag(std::string_view body, Token& token) {
    // An empty body, from "<>", counts as an opening tag here and then falls through to the final
    // return false.
    token.closing = !body.empty() && body.front() == '/';
    if (token.closing) {
        body.remove_prefix(1);
        if (body == "color")
            token.kind = TagKind::Color;
        else if (body == "b")
            token.kind = TagKind::Bold;
        else if (body == "i")
            token.kind = TagKind::Italic;
        else if (body == "size")
            token.kind = TagKind::Size;
        else
            return false;
        return true;
    }
    if (body == "b") {
        token.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        token.kind = TagKind::Italic;
        return true;
    }
    if (body.starts_with("color=")) {
        auto color = Color::Parse(Unquote(body.substr(6)));
        if (!color)
            return false;
        token.kind = TagKind::Color;
        token.color = *color;
        return true;
    }
    if (body.starts_with("size=")) {
        const std::string_view value = Unquote(body.substr(5));
        int size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value has to be one positive integer, so "12px", "0" and an empty value leave
        // the tag literal. The number is only checked, not kept, since runs carry no size.
        if (error != std::errc() || end != value.data() + value.size() || size <= 0)
            return false;
        token.kind = TagKind::Size;
        return true;
    }
    return false;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t literalBegin = 0;
    size_t i = 0;
    auto flushLiteral = [&](size_t end) {
        if (end > literalBegin) {
            Token literal;
            literal.begin = literalBegin;
            literal.end = end;
            tokens.push_back(literal);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        Token tag;
        // A '<' with another '<' before the next '>' cannot start a tag. In "a < b <b>" the first
        // '<' stays literal and the scan moves on one character, so the real tag is still found.
        if (close != std::string_view::npos &&
            (nextOpen == std::string_view::npos || close < nextOpen) &&
            ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            // The pending literal goes in before the tag to keep the tokens in source order.
            // Nothing is added when two tags touch.
            flushLiteral(i);
            tag.begin = i;
            tag.end = close + 1;
            tag.isTag = true;
            tokens.push_back(tag);
            i = close + 1;
            literalBegin = i;
        } else {
            ++i;
        }
    }
    flushLiteral(text.size());
}

// Pairs each closing tag with the innermost open one; a closing tag that does not close
// the innermost open tag, and an opening tag never closed, are left unmatched.
void MatchTags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner, innermost last. One that is never
    // closed stays on top and blocks those around it: in "<b><i>x</b>" neither b tag matches,
    // because i is still open.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (!token.isTag)
            continue;
        if (!token.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
            tokens[open.back()].matched = true;
            token.matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view piece, Color color) {
    if (piece.empty())
        return;
    // Merging here means a stripped tag does not split a run: "a<b>b</b>" ends up as the single
    // run "ab".
    if (!runs.empty() && runs.back().color == color) {
        runs.back().utf8.append(piece);
        return;
    }
    runs.push_back({std::string(piece), color});
}

}  // namespace

// `runs` is cleared before `text` is read, so `text` must not be a view into one of its strings.
void RichText::Parse(std::string_view text, Color baseColor, std::vector<TextRun>& runs) {
    runs.clear();
    if (text.find('<') == std::string_view::npos) {
        Append(runs, text, baseColor);
        return;
    }
    std::vector<Token> tokens;
    Tokenize(text, tokens);
    MatchTags(tokens);
    // The base colour at the bottom is never popped: only matched closing tags pop, and each has
    // an earlier matched opening tag that pushed. That keeps colors.back() valid throughout.
    std::vector<Color> colors{baseColor};
    for (const Token& token : tokens) {
        const std::string_view source = text.substr(token.begin, token.end - token.begin);
        // An unmatched tag takes the colour in force around it, just like literal text. Matched b,
        // i and size tags pass both branches and add nothing.
        if (!token.isTag || !token.matched) {
            Append(runs, source, colors.back());
        } else if (token.kind == TagKind::Color) {
            if (token.closing)
                colors.pop_back();
            else
                colors.push_back(token.color);
        }
    }
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    Parse(text, baseColor, runs);
    return runs;
}

}  // namespace engine
