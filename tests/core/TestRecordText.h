#pragma once

#include <QObject>

// The record's text as written without QJsonDocument: JsonText gives the
// very bytes QJsonDocument's indented form gives, HideRecord::Encode the very
// text it gave when it built a QJsonDocument, and Decode takes each name's
// one encoded form and nothing else.
class TestRecordText : public QObject {
    Q_OBJECT

private slots:
    void jsonTextMatchesQt_data();
    void jsonTextMatchesQt();
    void recordTextMatchesQt_data();
    void recordTextMatchesQt();
    void nameEncodings_data();
    void nameEncodings();
};
