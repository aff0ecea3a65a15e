#pragma once

// Calibration records for the tests of the coefficient image and its window.
#include <QByteArray>
#include <QMetaType>
#include <QVector>

#include <array>

using Matrix = std::array<quint16, 9>;
Q_DECLARE_METATYPE(Matrix)

// Records of a width-wide image in row order; position bytes y high, x high, y low, x low.
inline QByteArray records(const QVector<Matrix> &matrices, int width)
{
    QByteArray out;
    for (int n = 0; n < matrices.size(); ++n) {
        const int x = n % width;
        const int y = n / width;
        out.append(char(y >> 8)).append(char(x >> 8)).append(char(y & 0xFF)).append(char(x & 0xFF));
        for (quint16 v : matrices.at(n))
            out.append(char(v & 0xFF)).append(char(v >> 8));
    }
    return out;
}

inline Matrix matrixAt(const QByteArray &data, int index)
{
    Matrix m{};
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + index * 22 + 4;
    for (int i = 0; i < 9; ++i)
        m[size_t(i)] = quint16(p[2 * i] | (p[2 * i + 1] << 8));
    return m;
}
