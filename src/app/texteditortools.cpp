/*
 * Ties a toolbar and keyboard keys to an editor QTextEdit, and keeps a second QTextEdit, the
 * overview, loaded with the same stored text. Stored text goes into both through SequenceText and
 * gets the default character format that resetFont sets, so resetFont must run before load for
 * that format to apply. Edits the class makes itself set ownEdit, which keeps them from emitting
 * changed and from being cut by keepWithinLimit. User edits emit changed and are held to
 * MaxCharacters. takeOver reads the editor's text back out and copies it into the overview.
 */
#include "texteditortools.h"

#include "fontdialog.h"
#include "render/canvas.h"
#include "store/preferencesmodel.h"
#include "text/sequencetext.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace {

// The character properties the stored text keeps of a font.
QTextCharFormat characterFormat(const QFont &font, const QColor &color)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{font.family()});
    // A font set in pixels has a pointSizeF of -1, and then no point size is stored.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    // Any weight is stored as Bold or Normal, according to font.bold().
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    format.setForeground(color);
    return format;
}

// Gives the text that names no font (a plain text) the default font, so that
// it is shown and stored in that font. Paragraph marks are left alone: a
// paragraph format changed on a shown editor can leave its text unpainted.
void giveDefaultFont(QTextDocument &document, const QTextCharFormat &font)
{
    // An empty format, as before the first resetFont, has no families and leaves the text as
    // loaded.
    if (!font.hasProperty(QTextFormat::FontFamilies))
        return;
    struct Bare {
        int position;
        int length;
        QTextCharFormat format;
    };
    // The fragments are collected first and changed afterwards, because setting a format while
    // walking the blocks would split and join the very fragments being walked.
    QList<Bare> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().hasProperty(QTextFormat::FontFamilies))
                fragments.append({fragment.position(), fragment.length(), fragment.charFormat()});
        }
    }
    QTextCursor cursor(&document);
    // One edit, so that the text is laid out once.
    cursor.beginEditBlock();
    for (const Bare &bare : fragments) {
        QTextCharFormat format = font;
        // merge lets the fragment's own properties win over the defaults; for example, a bold
        // fragment stays bold in the default family.
        format.merge(bare.format);
        cursor.setPosition(bare.position);
        cursor.setPosition(bare.position + bare.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

// Takes the paragraphs of the selection out of their bullet lists.
void removeBullets(const QTextCursor &selection)
{
    QTextDocument *document = selection.document();
    // The end block is found first so the loop stops there. A cursor without a selection gives a
    // single block.
    const QTextBlock last = document->findBlock(selection.selectionEnd());
    for (QTextBlock block = document->findBlock(selection.selectionStart()); block.isValid(); block = block.next()) {
        if (block.textList()) {
            QTextBlockFormat format = block.blockFormat();
            // An object index of -1 detaches the block from its list, and the indent the list gave
            // it is cleared too.
            format.setObjectIndex(-1);
            format.setIndent(0);
            QTextCursor(block).setBlockFormat(format);
        }
        if (block == last)
            break;
    }
}

} // namespace

TextEditorTools::TextEditorTools(QTextEdit *editor, QTextEdit *overview, QToolBar *toolBar, QWidget *dialogParent)
    : QObject(editor), editor(editor), overview(overview), dialogParent(dialogParent)
{
    cutTool = addTool(toolBar, "CutButton1", QStringLiteral("Cut"), QStringLiteral("edit-cut"), {}, false);
    copyTool = addTool(toolBar, "CopyButton1", QStringLiteral("Copy"), QStringLiteral("edit-copy"), {}, false);
    pasteTool = addTool(toolBar, "PasteButton1", QStringLiteral("Paste"), QStringLiteral("edit-paste"), {}, false);
    undoTool = addTool(toolBar, "UndoButton1", QStringLiteral("Undo"), QStringLiteral("edit-undo"), {}, false);
    connect(cutTool, &QAction::triggered, this, &TextEditorTools::cut);
    connect(copyTool, &QAction::triggered, this, &TextEditorTools::copy);
    connect(pasteTool, &QAction::triggered, this, &TextEditorTools::paste);
    connect(undoTool, &QAction::triggered, this, &TextEditorTools::undo);
    toolBar->addSeparator();
    bold = addTool(toolBar, "BoldButton1", QStringLiteral("Bold"), QStringLiteral("format-text-bold"),
                   QStringLiteral("B"), true);
    italic = addTool(toolBar, "ItalicButton1", QStringLiteral("Italic"), QStringLiteral("format-text-italic"),
                     QStringLiteral("I"), true);
    underline = addTool(toolBar, "UnderlineButton1", QStringLiteral("Underline"),
                        QStringLiteral("format-text-underline"), QStringLiteral("U"), true);
    toolBar->addSeparator();
    bullets = addTool(toolBar, "BulletsButton1", QStringLiteral("Bullets"), QStringLiteral("format-list-unordered"),
                      {}, true);
    alignLeft = addTool(toolBar, "LeftAlignButton1", QStringLiteral("Align Left"),
                        QStringLiteral("format-justify-left"), {}, true);
    center = addTool(toolBar, "CenterButton1", QStringLiteral("Center"), QStringLiteral("format-justify-center"), {},
                     true);
    alignRight = addTool(toolBar, "RightAlignButton1", QStringLiteral("Align Right"),
                         QStringLiteral("format-justify-right"), {}, true);
    // Within the group, only one alignment can be checked at a time.
    auto *alignment = new QActionGroup(this);
    for (QAction *action : {alignLeft, center, alignRight})
        alignment->addAction(action);

    // Each style button merges only its own property into the selection or the typing format.
    connect(bold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyCharFormat(format);
    });
    connect(italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        applyCharFormat(format);
    });
    connect(underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        applyCharFormat(format);
    });
    connect(bullets, &QAction::triggered, this, &TextEditorTools::setBullets);
    connect(alignLeft, &QAction::triggered, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(center, &QAction::triggered, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(alignRight, &QAction::triggered, this, [this] { setAlignment(Qt::AlignRight); });

    connect(editor, &QTextEdit::cursorPositionChanged, this, &TextEditorTools::setStyleButtons);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &TextEditorTools::setStyleButtons);
    // contentsChange gives the position and the sizes of each edit, which keepWithinLimit needs.
    connect(editor->document(), &QTextDocument::contentsChange, this, &TextEditorTools::keepWithinLimit);
    // Loading, resetting and limit cuts set ownEdit, so only the user's edits report a change
    // here.
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!ownEdit)
            notifyChanged();
    });
    connect(editor, &QTextEdit::copyAvailable, this, &TextEditorTools::adjustEditButtons);
    connect(editor, &QTextEdit::undoAvailable, this, &TextEditorTools::adjustEditButtons);
    // Whether Paste is enabled depends on the clipboard as well as on the editor.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TextEditorTools::adjustEditButtons);
    // The filter handles Ctrl+B, Ctrl+U and Ctrl with a digit; see eventFilter.
    editor->installEventFilter(this);
    setStyleButtons();
    adjustEditButtons();
}

QAction *TextEditorTools::addTool(QToolBar *toolBar, const char *name, const QString &caption,
                                  const QString &themeIcon, const QString &iconText, bool checkable)
{
    // The action is owned by the toolbar.
    auto *action = new QAction(QIcon::fromTheme(themeIcon), caption, toolBar);
    action->setObjectName(QLatin1String(name));
    // Without an icon theme the button shows its icon text.
    if (!iconText.isEmpty())
        action->setIconText(iconText);
    action->setCheckable(checkable);
    toolBar->addAction(action);
    return action;
}

void TextEditorTools::resetFont(const FontPreferences &font)
{
    // A size of 0 or less passes -1, which leaves QFont at its default point size.
    QFont chosen(font.name, font.size > 0 ? font.size : -1);
    chosen.setBold(font.bold);
    chosen.setItalic(font.italic);
    chosen.setUnderline(font.underline);
    chosen.setStrikeOut(font.strike);
    defaultFormat = characterFormat(chosen, QColor::fromRgb(toQRgb(font.color)));

    // Without the guard, clearing the editors would emit changed.
    const QScopedValueRollback guard(ownEdit, true);
    for (QTextEdit *target : {editor, overview}) {
        target->clear();
        // Empty paragraphs take their height from the document's font.
        target->document()->setDefaultFont(chosen);
        // Typing into the empty editor starts in the default format.
        target->setCurrentCharFormat(defaultFormat);
        // The reset cannot be undone and does not count as a change.
        target->document()->clearUndoRedoStacks();
        target->document()->setModified(false);
    }
    setStyleButtons();
}

void TextEditorTools::load(const QString &storedText)
{
    // Both editors are loaded under the guard, so a load is not reported as a change.
    const QScopedValueRollback guard(ownEdit, true);
    loadInto(editor, storedText);
    loadInto(overview, storedText);
    setStyleButtons();
}

void TextEditorTools::loadInto(QTextEdit *target, const QString &storedText)
{
    SequenceText::load(storedText, *target->document());
    // Fragments the load left without a font family get the default format.
    giveDefaultFont(*target->document(), defaultFormat);
    // Undo cannot go back past the loaded text, and the fresh text counts as unmodified.
    target->document()->clearUndoRedoStacks();
    target->document()->setModified(false);
}

void TextEditorTools::insertFile(const OtherFile &file)
{
    QTextDocument &document = *editor->document();
    // Replace takes the whole file, as rich text through SequenceText or as plain text.
    if (file.replace) {
        const QScopedValueRollback guard(ownEdit, true);
        if (file.rich)
            SequenceText::load(file.whole, document);
        else
            editor->setPlainText(file.whole);
    } else {
        const QScopedValueRollback guard(ownEdit, true);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        // first avoids an empty paragraph at the start. Into an empty document, paragraphs "a" and
        // "b" give "a" and "b"; after "x" they give "x", "a" and "b".
        bool first = document.isEmpty();
        for (const QString &paragraph : file.paragraphs) {
            if (!first)
                cursor.insertBlock();
            first = false;
            cursor.insertText(paragraph);
        }
    }
    // Both branches ran under ownEdit, so the change is marked and reported here by hand.
    document.setModified(true);
    notifyChanged();
}

bool TextEditorTools::isModified() const
{
    return editor->document()->isModified();
}

QString TextEditorTools::takeOver()
{
    // SequenceText::takeOver turns the editor's document into stored text, and the overview is
    // reloaded from that same text.
    const QString stored = SequenceText::takeOver(*editor->document());
    loadInto(overview, stored);
    // Undoing an edit after this changes the text again.
    editor->document()->setModified(false);
    return stored;
}

void TextEditorTools::setStyleButtons()
{
    const QTextCharFormat format = editor->currentCharFormat();
    // Weights from DemiBold up show as bold.
    bold->setChecked(format.fontWeight() >= QFont::DemiBold);
    italic->setChecked(format.fontItalic());
    underline->setChecked(format.fontUnderline());

    const QTextCursor cursor = editor->textCursor();
    const Qt::Alignment alignment = cursor.blockFormat().alignment();
    // Centre is tested first, then right. Any other alignment, justify included, checks Align
    // Left.
    QAction *aligned = alignment & Qt::AlignHCenter ? center : alignment & Qt::AlignRight ? alignRight : alignLeft;
    aligned->setChecked(true);
    // The bullet button shows whether the cursor's paragraph is in a list.
    bullets->setChecked(cursor.currentList() != nullptr);
}

void TextEditorTools::toggleBold()
{
    // trigger flips the checked state and runs the same handler as a click.
    bold->trigger();
}

void TextEditorTools::toggleItalic()
{
    italic->trigger();
}

void TextEditorTools::toggleUnderline()
{
    underline->trigger();
}

void TextEditorTools::chooseFont()
{
    const QTextCharFormat format = editor->currentCharFormat();
    // Whatever the format leaves unset comes from the document's default font.
    const QFont font = format.font().resolve(editor->document()->defaultFont());
    // A format without its own foreground shows the editor's palette text colour, and the dialog
    // starts from that colour.
    const QColor color = format.foreground().style() == Qt::NoBrush ? editor->palette().color(QPalette::Text)
                                                                    : format.foreground().color();
    FontDialog dialog(font, color, dialogParent);
    if (dialog.exec() == QDialog::Accepted)
        applyCharFormat(characterFormat(dialog.selectedFont(), dialog.selectedColor()));
}

void TextEditorTools::cut()
{
    editor->cut();
}

void TextEditorTools::copy()
{
    editor->copy();
}

void TextEditorTools::copyOverview()
{
    // Selects everything to copy it, then drops the selection so the overview is not left
    // highlighted.
    overview->selectAll();
    overview->copy();
    QTextCursor cursor = overview->textCursor();
    cursor.clearSelection();
    overview->setTextCursor(cursor);
}

void TextEditorTools::paste()
{
    editor->paste();
}

void TextEditorTools::undo()
{
    editor->undo();
}

void TextEditorTools::selectAll()
{
    editor->selectAll();
}

bool TextEditorTools::hasSelection() const
{
    return editor->textCursor().hasSelection();
}

bool TextEditorTools::canPaste() const
{
    return editor->canPaste();
}

bool TextEditorTools::canUndo() const
{
    return editor->document()->isUndoAvailable();
}

void TextEditorTools::adjustEditButtons()
{
    // Cut and Copy need a selection, Paste needs something the editor can paste, and Undo needs an
    // undo step.
    cutTool->setEnabled(hasSelection());
    copyTool->setEnabled(hasSelection());
    pasteTool->setEnabled(canPaste());
    undoTool->setEnabled(canUndo());
}

bool TextEditorTools::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != editor
        || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only Ctrl on its own counts, with keypad keys included; Ctrl together with Shift or Alt lets
    // the key pass.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int code = key->key();
    if (code == Qt::Key_B || code == Qt::Key_U) {
        // The editor keeps these keys even where the window uses them.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress)
            code == Qt::Key_B ? toggleBold() : toggleUnderline();
        // Press and release are both consumed, so the editor's own handling of these keys never
        // runs.
        return true;
    }
    // Digits act on release, once per press because auto-repeats are skipped; Ctrl+3 gives Key_3 -
    // Key_0 = 3. The event then goes on to the editor.
    if (type == QEvent::KeyRelease && code >= Qt::Key_0 && code <= Qt::Key_9 && !key->isAutoRepeat())
        insertSymbol(code - Qt::Key_0);
    return false;
}

void TextEditorTools::applyCharFormat(const QTextCharFormat &format)
{
    // Merges into the selection, or into the typing format when nothing is selected.
    editor->mergeCurrentCharFormat(format);
    notifyChanged();
}

void TextEditorTools::setAlignment(Qt::Alignment alignment)
{
    QTextCursor cursor = editor->textCursor();
    // The edit block makes the whole change a single undo step.
    cursor.beginEditBlock();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
    // Bullets go with left-aligned paragraphs only.
    if (alignment != Qt::AlignLeft)
        removeBullets(cursor);
    cursor.endEditBlock();
    setStyleButtons();
    notifyChanged();
}

void TextEditorTools::setBullets(bool on)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    // Bullets need left alignment, so the paragraphs are set left before the list is made or
    // removed.
    cursor.mergeBlockFormat(left);
    if (on)
        cursor.createList(QTextListFormat::ListDisc);
    else
        removeBullets(cursor);
    cursor.endEditBlock();
    setStyleButtons();
    notifyChanged();
}

// Ctrl+0 to Ctrl+9 put the numbered circles of "Wingdings 2" into the
// text: "s" stands for 0 and "j" to "r" for 1 to 9.
void TextEditorTools::insertSymbol(int digit)
{
    QString symbolFamily;
    // The family is matched without regard to case; if several match, the last one is used.
    for (const QString &family : installedFamilies()) {
        if (family.toLower() == u"wingdings 2")
            symbolFamily = family;
    }
    if (symbolFamily.isEmpty())
        return;
    // The symbol keeps the size, colour and style of the typing format; only the family changes.
    const QTextCharFormat typing = editor->currentCharFormat();
    QTextCharFormat symbol = typing;
    symbol.setFontFamilies(QStringList{symbolFamily});
    QTextCursor cursor = editor->textCursor();
    // For a digit d from 1 to 9, the character code is 48 + d + 57, so these digits give nine
    // consecutive characters.
    cursor.insertText(QString(QChar(digit == 0 ? u's' : char16_t(u'0' + digit + 57))), symbol);
    editor->setTextCursor(cursor);
    // Typing goes on in the font used before.
    QTextCharFormat next = editor->currentCharFormat();
    // Only the family is put back; every other property stays as the editor now has it.
    next.setProperty(QTextFormat::FontFamilies, typing.property(QTextFormat::FontFamilies));
    editor->setCurrentCharFormat(next);
}

void TextEditorTools::keepWithinLimit(int position, int removed, int added)
{
    QTextDocument *document = editor->document();
    // Skipped for the class's own edits, for edits that do not grow the text, and while the text
    // is within MaxCharacters. characterCount includes one extra character for the final
    // paragraph, hence the minus one.
    if (ownEdit || added <= removed || document->characterCount() - 1 <= MaxCharacters)
        return;
    // The insertion is taken back within its own undo step, so that undo
    // cannot bring it back.
    const QScopedValueRollback guard(ownEdit, true);
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    cursor.setPosition(position);
    // The whole insertion is removed, not just the part over the limit, and its end is clamped to
    // the end of the document.
    cursor.setPosition(qMin(position + added, document->characterCount() - 1), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void TextEditorTools::notifyChanged()
{
    Q_EMIT changed();
}

QStringList TextEditorTools::installedFamilies() const
{
    // familiesShown, when set, stands in for the families the font database reports.
    return familiesShown ? *familiesShown : QFontDatabase::families();
}
