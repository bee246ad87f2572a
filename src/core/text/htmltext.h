#pragma once

#include <QString>

// A sequence text as an HTML fragment for the web pages and the mail: rich
// text (RTF) keeps its fonts, sizes, colours, styles, bullets, alignment
// and paragraphs; plain text gets line breaks.
//
// The fragment is UTF-8 ready Unicode: "\'hh" is read in the code page of
// the font (or of the document) and "\uN" as the character it names. Every
// character of the text is escaped (& < > "), and every element opened is
// closed in the right order, so the fragment can stand inside any page.
QString createhtml_text(const QString &text);

// The small routines the converter is made of; the exports use some of them
// on their own.

// Removes spaces from the end.
QString remove_blanks(QString text);

// Removes "<br>" from the end, as often as it stands there.
QString remove_br(QString text);

// Every run of n >= 2 spaces becomes one space and n - 1 times "&nbsp;", so
// that a browser shows them all.
QString replace_blanks(const QString &text);

// Removes the closing tags (closingTag is e.g. "</b>") that no opening tag of
// their kind stands before. Each opening tag answers for one closing tag.
QString remove_crap(QString text, const QString &closingTag);

// Replaces every occurrence of oldText by newText.
QString replace_text2(QString text, const QString &oldText, const QString &newText);

// Replaces a control word wherever it is followed by "\" or by a space, so
// that "\b" is found in "\b\i" and "\b x" but not in "\b0" or "\bullet". The
// following character stays.
QString replace_text(QString text, const QString &word, const QString &newText);
