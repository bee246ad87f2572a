#pragma once

#include <QChar>
#include <QStringView>

// The reading every reader of rich text shares: it walks the text and hands
// the reader its groups, control words with their numeric parameter,
// control symbols, "\'hh" bytes and characters, in order. Line breaks of
// the source are no text. A group the reader refuses on opening is passed
// over whole, escaped braces included.
class RtfScanner {
public:
    explicit RtfScanner(QStringView input) : input(input) {}
    virtual ~RtfScanner() = default;
    RtfScanner(const RtfScanner &) = delete;
    RtfScanner &operator=(const RtfScanner &) = delete;

    // The character a control word stands for ("\bullet", "\emdash",
    // "\tab" ...), or 0 for none.
    static char16_t namedCharacter(QStringView word);

protected:
    // Reads the whole text.
    void scan();

    // Groups nested deeper than this are best refused.
    static constexpr int maxGroupDepth = 64;

    // "{": false passes over the group to its closing brace.
    virtual bool openGroup() = 0;
    virtual void closeGroup() = 0;
    virtual void controlWord(QStringView word, bool hasParameter, int parameter) = 0;
    // Any other "\" + character but "\'".
    virtual void controlSymbol(QChar symbol) = 0;
    // "\'hh": a byte in the code page in force.
    virtual void byte(quint8 value) = 0;
    // A character of the source as it stands.
    virtual void text(QChar c) = 0;

private:
    int readParameter(bool &hasParameter);
    bool readByte(quint8 &value);

    QStringView input;
    qsizetype pos = 0;
};
