#pragma once

#include <QObject>

// The record's text as written without QJsonDocument: JsonText gives the
// very bytes QJsonDocument's two forms give, HideRecord::Encode the very
// text of its compact form, numbers keep every value their type holds, and
// Decode takes each name's one encoded form and nothing else.
class TestRecordText : public QObject {
    Q_OBJECT

private slots:
    void jsonTextMatchesQt_data();
    void jsonTextMatchesQt();
    void recordTextMatchesQt_data();
    void recordTextMatchesQt();
    void birthTimesRoundTrip_data();
    void birthTimesRoundTrip();
    void numbersOutOfRangeAreRefused();
    void nameEncodings_data();
    void nameEncodings();
};
