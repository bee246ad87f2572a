#include "text/htmltext.h"

#include "model/geometry.h"
#include "text/codepages.h"
#include "text/rtfscanner.h"
#include "text/textroutines.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <utility>
#include <string_view>

namespace {

// The size rich text means when it names none (12 pt). A font tag written
// before any "\fs" would otherwise say 0 pt and hide the text.
constexpr int defaultHalfPoints = 24;

// Groups whose content is no text of the sequence. Those marked "\*" are
// skipped anyway; these come without the mark.
constexpr std::u16string_view skippedDestinations[] = {
    u"listtext", u"listtable", u"listoverridetable", u"pn",      u"pntxtb",  u"pntxta",  u"stylesheet",
    u"info",     u"pict",      u"object",            u"fldinst", u"header",  u"headerl", u"headerr",
    u"headerf",  u"footer",    u"footerl",           u"footerr", u"footerf", u"footnote",
};

enum class Destination { Text, FontTable, ColorTable, Skipped };

// The character and paragraph format that the HTML shows.
struct Format {
    int font = 0;       // 0: none yet; n: the table's font n - 1
    int halfPoints = 0; // 0: none yet
    int color = 0;      // 0: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool centred = false;
    bool rightAligned = false;
    bool superscript = false;
    bool subscript = false;
    bool newParagraph = true;
};

struct GroupState {
    Format format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // "\ucN"
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
    bool named = false; // its ";" was read
};

struct Word {
    QString name;
    bool hasParameter = false;
    int parameter = 0;
};

struct Element {
    QString name;
    QString openTag;
    qsizetype at = 0; // where its opening tag starts in the output
};

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

// The character styles in the order their tags are written.
std::array<std::pair<bool, QString>, 4> styleFlags(const Format &format)
{
    return {{{format.bold, QStringLiteral("b")},
             {format.italic, QStringLiteral("i")},
             {format.underline, QStringLiteral("u")},
             {format.strikeOut, QStringLiteral("strike")}}};
}

QString escaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': result += QLatin1String("&amp;"); break;
        case u'<': result += QLatin1String("&lt;"); break;
        case u'>': result += QLatin1String("&gt;"); break;
        case u'"': result += QLatin1String("&quot;"); break;
        default: result += c;
        }
    }
    return result;
}

// A surrogate without its partner cannot be written as UTF-8.
QString withPairedSurrogates(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
        } else if (c.isSurrogate()) {
            result += QChar::ReplacementCharacter;
        } else {
            result += c;
        }
    }
    return result;
}

// Reads the rich text and writes the HTML as it goes. Control words that
// follow each other without text between them are taken together, as one
// run, and the tags they call for are written in a fixed order. The HTML
// elements open at any time are kept on a stack: an element closed from
// below takes the ones above it along, and the format they stood for is
// opened again where it still holds.
class Converter : private RtfScanner {
public:
    explicit Converter(QStringView input) : RtfScanner(input) {}
    QString convert();

private:
    // Reading
    bool openGroup() override;
    void closeGroup() override;
    void controlWord(QStringView name, bool hasParameter, int parameter) override;
    void controlSymbol(QChar symbol) override;
    void byte(quint8 value) override;
    void text(QChar c) override { character(c); }
    void word(const Word &word);
    void character(QChar c);
    void markup(const QString &html);
    int codePage() const;
    QChar decodeByte(quint8 byte) const;

    // The format
    void flushRun();
    void applyRun(const QList<Word> &words);
    void closeUnwanted();
    void openWanted();
    QString fontTag(const Format &format) const;
    QString fontName(int font) const;
    QString colorText(int color) const;

    // The HTML elements
    void open(const QString &name, const QString &tag);
    bool isOpen(const QString &name) const;
    void closeTo(const QString &name);
    void closeStyles();
    const Element *topFont() const;

    GroupState group;
    QList<GroupState> stack;
    bool nextIsIgnorable = false;
    int charactersToSkip = 0;
    QList<Word> run;

    int documentCodePage = 1252;
    QHash<int, FontEntry> fonts;
    int tableFont = 0;
    QStringList colors; // "#RRGGBB" by number; entry 0 is the automatic colour
    bool colorEntryStarted = false;
    int red = 0, green = 0, blue = 0;

    QString out;
    QList<Element> elements;
    bool fontForgotten = false; // an alignment block changed: the font tag is written again
    bool elementsChecked = false; // openWanted has nothing to do until the format or the elements change
};

QString Converter::convert()
{
    out = QStringLiteral(" ");
    scan();
    flushRun();

    // The end of the text: no empty lines or blanks after the last word.
    out.replace(QLatin1String(">  "), QLatin1String("> "));
    for (QString previous; previous != out;) {
        previous = out;
        out = remove_br(remove_blanks(remove_enter(out)));
        // An element opened at the very end holds nothing (a bullet of an
        // empty last paragraph): it goes too.
        while (!elements.isEmpty() && out.size() == elements.last().at + elements.last().openTag.size()
               && out.endsWith(elements.last().openTag)) {
            out.chop(elements.last().openTag.size());
            elements.removeLast();
        }
    }
    out = replace_blanks(out);
    while (!elements.isEmpty())
        closeTo(elements.last().name);
    return withPairedSurrogates(out);
}

bool Converter::openGroup()
{
    flushRun();
    charactersToSkip = 0; // a group ends the fallback of "\uN"
    if (stack.size() >= maxGroupDepth)
        return false;
    stack.append(group);
    nextIsIgnorable = false;
    return true;
}

void Converter::closeGroup()
{
    flushRun();
    charactersToSkip = 0;
    nextIsIgnorable = false;
    if (stack.isEmpty())
        return; // stray brace
    if (group.destination == Destination::FontTable)
        fonts[tableFont].named = true;
    const bool wasText = group.destination == Destination::Text;
    group = stack.takeLast();
    // The format of a group ends with it; the closing brace of the whole
    // text is its end, handled there.
    if (wasText && group.destination == Destination::Text && !stack.isEmpty())
        applyRun({});
}

// The code page of the bytes at this point: the current font's, else the
// document's. In the font table it is that of the font being named.
int Converter::codePage() const
{
    const int font = group.destination == Destination::FontTable ? tableFont : group.format.font - 1;
    const int own = fonts.value(font).codePage;
    return own != 0 ? own : documentCodePage;
}

QChar Converter::decodeByte(quint8 byte) const
{
    return CodePages::decode(codePage(), byte);
}

void Converter::controlWord(QStringView name, bool hasParameter, int parameter)
{
    word({name.toString(), hasParameter, parameter});
}

void Converter::word(const Word &word)
{
    const bool ignorable = std::exchange(nextIsIgnorable, false);
    if (charactersToSkip > 0) {
        --charactersToSkip; // a control word stands for one fallback character
        return;
    }
    if (group.destination == Destination::Skipped)
        return;

    if (word.name == u"u") {
        const int p = word.parameter;
        const bool valid = p >= -32768 && p <= 65535;
        character(valid ? QChar(char16_t(p < 0 ? p + 65536 : p)) : QChar::ReplacementCharacter);
        charactersToSkip = group.unicodeSkip;
        return;
    }
    if (word.name == u"uc") {
        group.unicodeSkip = qBound(0, word.parameter, 10);
        return;
    }
    if (word.name == u"ansicpg") {
        if (word.parameter > 0)
            documentCodePage = word.parameter;
        return;
    }
    if (word.name == u"fonttbl") {
        group.destination = Destination::FontTable;
        return;
    }
    if (word.name == u"colortbl") {
        group.destination = Destination::ColorTable;
        colors.clear();
        colorEntryStarted = false;
        red = green = blue = 0;
        return;
    }
    if (word.name == u"pntext") {
        // The bullet of the paragraph: an item of its own. The group holds
        // the bullet character, which the item shows by itself.
        flushRun();
        if (isOpen(QStringLiteral("li")))
            closeTo(QStringLiteral("li"));
        closeStyles(); // they open again inside the item
        open(QStringLiteral("li"), QStringLiteral("<li>"));
        elementsChecked = false;
        group.destination = Destination::Skipped;
        return;
    }
    if (ignorable || std::find(std::begin(skippedDestinations), std::end(skippedDestinations),
                               view(word.name))
                         != std::end(skippedDestinations)) {
        group.destination = Destination::Skipped;
        return;
    }
    if (group.destination == Destination::FontTable) {
        if (word.name == u"f") {
            tableFont = word.parameter;
            fonts[tableFont] = FontEntry();
        } else if (word.name == u"fcharset") {
            fonts[tableFont].codePage = CodePages::ofCharset(word.parameter);
        } else if (word.name == u"cpg") {
            fonts[tableFont].codePage = qMax(0, word.parameter);
        }
        return;
    }
    if (group.destination == Destination::ColorTable) {
        const int component = qBound(0, word.parameter, 255);
        colorEntryStarted = true;
        if (word.name == u"red")
            red = component;
        else if (word.name == u"green")
            green = component;
        else if (word.name == u"blue")
            blue = component;
        return;
    }
    if (word.name == u"line") {
        markup(QStringLiteral("<br>"));
        return;
    }
    // A tab becomes a space, so that the words on both sides stay apart.
    if (const char16_t named = namedCharacter(word.name)) {
        character(QChar(named == u'\t' ? u' ' : named));
        return;
    }
    run.append(word);
}

void Converter::controlSymbol(QChar symbol)
{
    if (symbol == u'*') {
        nextIsIgnorable = true;
    } else if (symbol == u'~') {
        character(QChar::Nbsp);
    } else if (symbol == u'_') {
        character(QChar(0x2011)); // non-breaking hyphen
    } else if (symbol == u'\\' || symbol == u'{' || symbol == u'}') {
        character(symbol);
    } else if (symbol == u'-') {
        // an optional hyphen shows nothing
        if (charactersToSkip > 0)
            --charactersToSkip;
    }
}

void Converter::byte(quint8 value)
{
    flushRun(); // the run may name the font whose code page the byte is in
    character(decodeByte(value));
}

void Converter::character(QChar c)
{
    if (charactersToSkip > 0) {
        --charactersToSkip;
        return;
    }
    switch (group.destination) {
    case Destination::Skipped:
        return;
    case Destination::FontTable: {
        FontEntry &font = fonts[tableFont];
        if (font.named)
            return;
        if (c == u';')
            font.named = true;
        else
            font.name += c;
        return;
    }
    case Destination::ColorTable:
        if (c == u';') {
            colors.append(colorEntryStarted ? QStringLiteral("#%1%2%3")
                                                  .arg(red, 2, 16, QLatin1Char('0'))
                                                  .arg(green, 2, 16, QLatin1Char('0'))
                                                  .arg(blue, 2, 16, QLatin1Char('0'))
                                                  .toUpper()
                                            : QString());
            colorEntryStarted = false;
            red = green = blue = 0;
        }
        return;
    case Destination::Text:
        break;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return; // control characters are no text
    flushRun();
    if (!elementsChecked) {
        openWanted();
        elementsChecked = true;
    }
    out += escaped(QStringView(&c, 1));
}

void Converter::markup(const QString &html)
{
    if (charactersToSkip > 0) {
        --charactersToSkip;
        return;
    }
    if (group.destination != Destination::Text)
        return;
    flushRun();
    out += html;
}

void Converter::flushRun()
{
    if (run.isEmpty())
        return;
    const QList<Word> words = std::exchange(run, {});
    applyRun(words);
}

// A run of control words: the paragraph's end is written at once, then what
// the changed format no longer has is closed.
void Converter::applyRun(const QList<Word> &words)
{
    Format &now = group.format;
    const auto has = [&words](std::u16string_view name) {
        return std::any_of(words.begin(), words.end(), [name](const Word &w) {
            return view(w.name) == name;
        });
    };

    if (has(u"plain"))
        now.bold = now.italic = now.underline = now.strikeOut = false;

    if (has(u"pard")) {
        // A bullet item that got no text is no item.
        if (!elements.isEmpty() && elements.last().name == u"li" && out.size() == elements.last().at + 4) {
            out.chop(4);
            elements.removeLast();
        }
        now.centred = now.rightAligned = false;
        now.newParagraph = true;
    }

    for (const Word &w : words) {
        if (w.name == u"par") {
            out += QLatin1String("<br>");
            if (isOpen(QStringLiteral("li")))
                closeTo(QStringLiteral("li"));
        }
    }

    int boldCount = 0, italicCount = 0, underlineCount = 0, strikeCount = 0;
    for (const Word &w : words) {
        const bool on = !w.hasParameter || w.parameter != 0;
        if (w.name == u"qc") {
            now.centred = true;
        } else if (w.name == u"qr") {
            now.rightAligned = true;
        } else if (w.name == u"fs") {
            if (w.hasParameter && w.parameter > 0)
                now.halfPoints = qMin(w.parameter, 3276);
        } else if (w.name == u"f") {
            // The colour stays: rich text names it again only when it changes.
            if (w.hasParameter && fonts.contains(w.parameter))
                now.font = w.parameter + 1;
        } else if (w.name == u"cf") {
            if (w.parameter >= 0 && w.parameter <= colors.size())
                now.color = w.parameter;
        } else if (w.name == u"b") {
            boldCount += on ? 1 : -1;
        } else if (w.name == u"i") {
            italicCount += on ? 1 : -1;
        } else if (w.name == u"ul" || w.name == u"uld" || w.name == u"uldb" || w.name == u"ulw"
                   || w.name == u"ulwave" || w.name == u"uldash" || w.name == u"ulth") {
            underlineCount += on ? 1 : -1;
        } else if (w.name == u"ulnone") {
            --underlineCount;
        } else if (w.name == u"strike") {
            strikeCount += on ? 1 : -1;
        }
    }

    for (const Word &w : words) {
        if (w.name == u"sub") {
            now.subscript = true;
            now.superscript = false;
        } else if (w.name == u"super") {
            now.superscript = true;
            now.subscript = false;
        } else if (w.name == u"nosupersub") {
            now.superscript = now.subscript = false;
        }
    }

    // More words switching a style on than off switch it on, and the
    // other way round.
    if (boldCount != 0)
        now.bold = boldCount > 0;
    if (italicCount != 0)
        now.italic = italicCount > 0;
    if (underlineCount != 0)
        now.underline = underlineCount > 0;
    if (strikeCount != 0)
        now.strikeOut = strikeCount > 0;

    closeUnwanted();
    elementsChecked = false;
}

// Closes what the format no longer has: styles switched off and an
// alignment block that ended. Whatever it has is opened by openWanted when
// text comes, so no empty elements are written.
void Converter::closeUnwanted()
{
    const Format &now = group.format;
    for (const auto &[on, name] : styleFlags(now)) {
        if (!on && isOpen(name))
            closeTo(name);
    }
    if (!now.superscript && isOpen(QStringLiteral("sup")))
        closeTo(QStringLiteral("sup"));
    if (!now.subscript && isOpen(QStringLiteral("sub")))
        closeTo(QStringLiteral("sub"));
    if (!now.centred && isOpen(QStringLiteral("center"))) {
        closeStyles();
        closeTo(QStringLiteral("center"));
        fontForgotten = true;
    }
    if (!now.rightAligned && isOpen(QStringLiteral("div"))) {
        closeStyles();
        closeTo(QStringLiteral("div"));
        fontForgotten = true;
    }
}

// Opens, before text, what the format has and the output lacks, outer
// elements first: alignment block, font, sub- or superscript, styles.
void Converter::openWanted()
{
    const Format &now = group.format;
    if (now.centred && !isOpen(QStringLiteral("center"))) {
        closeStyles();
        open(QStringLiteral("center"), QStringLiteral("<center>"));
        fontForgotten = true;
    }
    if (now.rightAligned && !isOpen(QStringLiteral("div"))) {
        closeStyles();
        open(QStringLiteral("div"), QStringLiteral("<div align=right>"));
        fontForgotten = true;
    }
    if (now.font != 0 || now.halfPoints != 0 || now.color != 0) {
        const QString tag = fontTag(now);
        const Element *font = topFont();
        if (fontForgotten || !font || font->openTag != tag) {
            closeStyles();
            // The font tag it replaces is closed when nothing else stands
            // above it; inside a block or an item the new one nests.
            if (!elements.isEmpty() && elements.last().name == u"font")
                closeTo(QStringLiteral("font"));
            open(QStringLiteral("font"), tag);
        }
    }
    fontForgotten = false;
    if (now.subscript && !isOpen(QStringLiteral("sub")))
        open(QStringLiteral("sub"), QStringLiteral("<sub>"));
    if (now.superscript && !isOpen(QStringLiteral("sup")))
        open(QStringLiteral("sup"), QStringLiteral("<sup>"));
    for (const auto &[on, name] : styleFlags(now)) {
        if (on && !isOpen(name))
            open(name, QLatin1Char('<') + name + QLatin1Char('>'));
    }
}

QString Converter::fontTag(const Format &format) const
{
    const int halfPoints = format.halfPoints > 0 ? format.halfPoints : defaultHalfPoints;
    return QStringLiteral("<font face=\"") + escaped(fontName(format.font)) + QStringLiteral("\" color=")
           + colorText(format.color) + QStringLiteral(" size=") + QString::number(rnd(halfPoints / 10.0) + 1)
           + QStringLiteral(" style=\"font-size: ") + QString::number(rnd(halfPoints / 2.0))
           + QStringLiteral("pt\">");
}

QString Converter::fontName(int font) const
{
    const QString name = fonts.value(font - 1).name.trimmed();
    return font == 0 || name.isEmpty() ? QStringLiteral("Arial") : name;
}

QString Converter::colorText(int color) const
{
    const QString entry = colors.value(color);
    return entry.isEmpty() ? QStringLiteral("#000000") : entry;
}

void Converter::open(const QString &name, const QString &tag)
{
    elements.append({name, tag, out.size()});
    out += tag;
}

bool Converter::isOpen(const QString &name) const
{
    return std::any_of(elements.begin(), elements.end(), [&name](const Element &e) { return e.name == name; });
}

void Converter::closeTo(const QString &name)
{
    const auto it = std::find_if(elements.rbegin(), elements.rend(), [&name](const Element &e) { return e.name == name; });
    if (it == elements.rend())
        return;
    const qsizetype index = elements.size() - 1 - (it - elements.rbegin());
    while (elements.size() > index) {
        out += QLatin1String("</") + elements.last().name + QLatin1Char('>');
        elements.removeLast();
    }
}

// Closes the character styles at the top, so that something can open below
// them; they open again once it has.
void Converter::closeStyles()
{
    while (!elements.isEmpty()) {
        const QString &name = elements.last().name;
        if (name != u"b" && name != u"i" && name != u"u" && name != u"strike")
            break;
        closeTo(name);
    }
}

const Element *Converter::topFont() const
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->name == u"font")
            return &*it;
    }
    return nullptr;
}

qsizetype indexOfTag(const QString &text, const QString &name, qsizetype from)
{
    // "<b" must not find "<br>" or "<big>".
    const QString start = QLatin1Char('<') + name;
    for (qsizetype i = text.indexOf(start, from, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(start, i + 1, Qt::CaseInsensitive)) {
        const qsizetype after = i + start.size();
        if (after < text.size() && (text[after] == u'>' || text[after] == u' '))
            return i;
    }
    return -1;
}

} // namespace

QString createhtml_text(const QString &text)
{
    if (!text.startsWith(QLatin1String("{\\rtf1"))) {
        // Plain text: its characters, its line breaks.
        return remove_br(replaceLineBreaks(escaped(text), u"<br>"));
    }
    return Converter(text).convert();
}

QString remove_blanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString remove_br(QString text)
{
    while (text.endsWith(QLatin1String("<br>")))
        text.chop(4);
    return text;
}

QString replace_blanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            result += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        result += u' ';
        for (qsizetype n = end - i - 1; n > 0; --n)
            result += QLatin1String("&nbsp;");
        i = end;
    }
    return result;
}

QString remove_crap(QString text, const QString &closingTag)
{
    if (!closingTag.startsWith(QLatin1String("</")) || !closingTag.endsWith(u'>') || closingTag.size() < 4)
        return text;
    const QString name = closingTag.mid(2, closingTag.size() - 3);

    // Walk the tags in order: a closing tag is matched by an opening tag
    // before it that has not answered for another one yet.
    QList<qsizetype> unmatched;
    int pending = 0;
    qsizetype opening = indexOfTag(text, name, 0);
    qsizetype closing = text.indexOf(closingTag, 0, Qt::CaseInsensitive);
    while (closing >= 0) {
        if (opening >= 0 && opening < closing) {
            ++pending;
            opening = indexOfTag(text, name, opening + 1);
            continue;
        }
        if (pending > 0)
            --pending;
        else
            unmatched.append(closing);
        closing = text.indexOf(closingTag, closing + closingTag.size(), Qt::CaseInsensitive);
    }
    for (auto it = unmatched.rbegin(); it != unmatched.rend(); ++it)
        text.remove(*it, closingTag.size());
    return text;
}

QString replace_text2(QString text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    return text.replace(oldText, newText);
}

QString replace_text(QString text, const QString &word, const QString &newText)
{
    if (word.isEmpty())
        return text;
    text.replace(word + u'\\', newText + u'\\');
    text.replace(word + u' ', newText + u' ');
    return text;
}
