/*
 * Serves a fixed byte array once, from front to back, as a read-only unbuffered device: seek moves
 * only forward, reset refuses, and writes fail.
 */
#include "service/onepassbody.h"

#include <cstring>

OnePassBody::OnePassBody(const QByteArray &bytes, QObject *parent)
    : QIODevice(parent)
    , m_bytes(bytes)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool OnePassBody::seek(qint64 pos)
{
    // Forward only: going back would send bytes a second time.
    if (pos < m_offset || pos > m_bytes.size() || !QIODevice::seek(pos))
        return false;
    m_offset = pos;
    return true;
}

qint64 OnePassBody::readData(char *data, qint64 maxSize)
{
    // With 10 bytes, offset 8 and maxSize 4, this reads 2; the next call returns -1 for the end.
    const qint64 count = qMin(maxSize, m_bytes.size() - m_offset);
    if (count <= 0)
        return m_offset == m_bytes.size() ? -1 : 0;
    std::memcpy(data, m_bytes.constData() + m_offset, size_t(count));
    m_offset += count;
    return count;
}

qint64 OnePassBody::writeData(const char *, qint64)
{
    return -1;
}
