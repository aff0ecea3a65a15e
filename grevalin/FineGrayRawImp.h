#pragma once

#include "grevalin_export.h"

#include <string>
#include <vector>

namespace LED {

class GrevalinImp;

// The measured radiance table: one gray level and three channel readings per accepted data line.
class GREVALIN_EXPORT FineGrayRawImp
{
public:
    FineGrayRawImp();
    FineGrayRawImp(const FineGrayRawImp &other);
    ~FineGrayRawImp();
    FineGrayRawImp &operator=(const FineGrayRawImp &other);

    // Replaces the table by the data lines of a delimited text file; cols selects gray, channel 1, 2
    // and 3 (any count but four means 0, 5, 10, 15). A file or folder that cannot be opened as one
    // changes nothing. A selected field that is not wholly a decimal number refuses the file and
    // keeps none of its lines; after any other failure the lines before the failing line stay loaded.
    int LoadRadData(std::string path, char delim, std::vector<int> cols, int headerLines);

    // Samples held, those of the last load.
    int num_sample() const;
    // Gray level of the last sample held; -1 when there is none.
    int max_gray_scale() const;

    // The samples held, in file order (read-only views for clients that show or check the table).
    const std::vector<float> &grayLevels() const { return gray; }
    const std::vector<float> &channel(int index) const { return ch[index]; }

private:
    friend class GrevalinImp;

    std::vector<float> gray;
    std::vector<float> ch[3];
    int sampleCount = 0;
};

} // namespace LED
