#pragma once

#include <QByteArray>
#include <QIODevice>

/**
 * A request body that cannot be rewound. Qt sends a request again by
 * itself when the connection drops after it went out; a body that cannot
 * be rewound makes that a failure of the call instead, so the caller's own
 * retry signs the request afresh rather than repeating a used signature.
 * (Not a QBuffer: Qt reads a QBuffer's bytes directly and rewinds them.)
 */
class OnePassBody : public QIODevice
{
    Q_OBJECT
public:
    explicit OnePassBody(const QByteArray &bytes, QObject *parent = nullptr);

    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override;
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
};
