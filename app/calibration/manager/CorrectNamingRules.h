#pragma once

#include <QMap>
#include <QString>

// The naming-rule table of the calibration manager's folder import (CoefNamingRules.csv): the file
// name of each cabinet's coefficient file, by block number. The table is a picture of the wall: the
// cell in row r, column c names the cabinet with block number r + 1 + c x rows; the rows are its lines
// up to the last one naming a cell, with or without a line break after it. Quotes and carriage returns are no part of a name; a name twice keeps its last
// cell, and a cell whose number is beyond the integers names nothing.
QMap<QString, int> correctNamingRules(const QString &table);
