/*
 * Reads and writes the generator's files and fills templates: `filled` reads through `readText`,
 * strips HTML comments, replaces each @NAME@ hole from the map, and any failure throws
 * `std::runtime_error` naming the path.
 */
#include "files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace zarvin::page {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops the old contents, so a shorter output leaves no stale tail; write returning
    // -1 counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString filled(const QString& path, const std::map<QString, QString>& values) {
    // The lazy match ends each comment at its first "-->", and its trailing newline goes too, so
    // no blank line is left.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->\\n?"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Only capitals and underscores make a name, so "@foo@" stays as plain text.
    static const QRegularExpression hole(QStringLiteral("@([A-Z_]+)@"));
    const QString text = readText(path).remove(comment);
    QString out;
    QSet<QString> used;
    qsizetype from = 0;
    for (auto it = hole.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto value = values.find(m.captured(1));
        if (value == values.end())
            throw std::runtime_error(path.toStdString() +
                                     " has a hole nothing fills: " + m.captured(0).toStdString());
        // Example: "a@X@b" with X="1" appends "a1", sets from to 4, and returns "a1b".
        out += text.mid(from, m.capturedStart() - from) + value->second;
        used.insert(value->first);
        from = m.capturedEnd();
    }
    // A hole used twice still counts once here.
    for (const auto& [name, value] : values)
        if (!used.contains(name))
            throw std::runtime_error(path.toStdString() + " has no hole @" + name.toStdString() +
                                     "@");
    return out + text.mid(from);
}

QString jsonString(const QString& text) {
    // A one-string array, without its brackets.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

} // namespace zarvin::page
