#pragma once

// Reading the page's templates, filling their holes and writing what is made.

#include <QByteArray>
#include <QString>

#include <map>

namespace zarvin::page {

QString readText(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The template with its comments dropped and each @NAME@ filled in one
// pass, so nothing filled in is read as a hole; a hole without a value, or a
// value without a hole, is an error.
QString filled(const QString& path, const std::map<QString, QString>& values);

// A text as a JSON string, quotes and all, for a hole in a JSON template.
QString jsonString(const QString& text);

} // namespace zarvin::page
