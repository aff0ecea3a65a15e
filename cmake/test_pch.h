// Headers nearly every test program includes, compiled once per test folder.
#pragma once

#include <QtConcurrent/QtConcurrent>
#include <QtNetwork/QtNetwork>
#include <QtTest/QtTest>
#include <QtWidgets/QtWidgets>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
