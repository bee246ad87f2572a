/*
 * Splits rich text into events for a subclass. scan walks the input once, and pos is the shared
 * cursor that readParameter and readByte move past whatever they consume. Braces, control words,
 * "\'hh" bytes, control symbols and plain characters reach the virtual handlers in source order. A
 * refused group is skipped by counting braces.
 */
#include "text/rtfscanner.h"

namespace {

struct NamedCharacter {
    QStringView word;
    char16_t character;
};

constexpr NamedCharacter namedCharacters[] = {
    {u"tab", u'\t'},        {u"line", 0x2028},      {u"bullet", 0x2022},  {u"lquote", 0x2018},
    {u"rquote", 0x2019},    {u"ldblquote", 0x201C}, {u"rdblquote", 0x201D}, {u"endash", 0x2013},
    {u"emdash", 0x2014},    {u"enspace", 0x2002},   {u"emspace", 0x2003}, {u"qmspace", 0x2005},
    {u"zwj", 0x200D},       {u"zwnj", 0x200C},
};

// Numeric parameters are cut to this many digits, so no number overflows.
constexpr int maxParameterDigits = 9;

bool isAsciiLetter(QChar c)
{
    // isLetter alone would also accept non-ASCII letters. The bound keeps control words to ASCII,
    // so a backslash before "é" becomes a control symbol.
    return c.isLetter() && c.unicode() < 0x80;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

char16_t RtfScanner::namedCharacter(QStringView word)
{
    for (const NamedCharacter &named : namedCharacters) {
        if (named.word == word)
            return named.character;
    }
    return 0;
}

void RtfScanner::scan()
{
    int ignoredDepth = 0; // inside a refused group
    while (pos < input.size()) {
        const QChar c = input[pos++];
        // ignoredDepth starts at 1 on the refused "{", so its matching "}" brings it back to 0 and
        // normal scanning resumes. For example, "{a{b}c}" counts 1, 2, 1, 0.
        if (ignoredDepth > 0) {
            if (c == u'{')
                ++ignoredDepth;
            else if (c == u'}')
                --ignoredDepth;
            else if (c == u'\\' && pos < input.size())
                ++pos; // an escaped brace must not count
            continue;
        }
        if (c == u'{') {
            if (!openGroup())
                ignoredDepth = 1;
        } else if (c == u'}') {
            closeGroup();
        } else if (c == u'\\') {
            // A lone backslash at the very end stops the scan without raising any event.
            if (pos >= input.size())
                break;
            const QChar next = input[pos];
            if (isAsciiLetter(next)) {
                const qsizetype start = pos;
                while (pos < input.size() && isAsciiLetter(input[pos]))
                    ++pos;
                const QStringView word = input.sliced(start, pos - start);
                bool hasParameter = false;
                const int parameter = readParameter(hasParameter);
                // Only one space is swallowed, so "\b  x" still passes one space on as text.
                if (pos < input.size() && input[pos] == u' ')
                    ++pos; // the delimiter belongs to the word
                controlWord(word, hasParameter, parameter);
            } else if (next == u'\'') {
                ++pos;
                // A broken escape stands for nothing.
                if (quint8 value = 0; readByte(value))
                    byte(value);
            } else {
                // The character after the backslash is consumed here, so "\{" and "\\" reach
                // controlSymbol rather than the group handlers.
                ++pos;
                controlSymbol(next);
            }
        } else if (c != u'\r' && c != u'\n') {
            text(c);
        }
    }
}

int RtfScanner::readParameter(bool &hasParameter)
{
    bool negative = false;
    if (pos < input.size() && input[pos] == u'-') {
        negative = true;
        ++pos;
    }
    qint64 value = 0;
    int digits = 0;
    while (pos < input.size() && input[pos].isDigit() && input[pos].unicode() < 0x80) {
        // Digits past the ninth are still consumed but ignored: "12345678901" gives 123456789,
        // which fits in an int.
        if (digits++ < maxParameterDigits)
            value = value * 10 + input[pos].digitValue();
        ++pos;
    }
    // A bare "-" with no digits still consumes the minus sign and returns 0 without a parameter.
    hasParameter = digits > 0;
    return int(negative ? -value : value);
}

bool RtfScanner::readByte(quint8 &value)
{
    int read = 0;
    int digits = 0;
    // At most two hex digits are read: "\'4g" yields 4 and leaves "g" in the input as text.
    for (; digits < 2 && pos < input.size(); ++digits) {
        const int digit = hexDigit(input[pos]);
        if (digit < 0)
            break;
        read = read * 16 + digit;
        ++pos;
    }
    value = quint8(read);
    return digits > 0;
}
