#pragma once

#include <QString>

// A sequence text as an HTML fragment for the web pages and the mail: rich
// text (RTF) keeps its fonts, sizes, colours, styles, bullets, alignment
// and paragraphs; plain text gets line breaks.
QString createhtml_text(const QString &text);
