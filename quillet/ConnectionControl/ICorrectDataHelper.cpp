/*
 * Neutral defaults for a correction-data entry: setters discard their value and getters return
 * constants, so a value set reads back only if an implementation overrides both halves of the
 * pair.
 */
#include "ICorrectDataHelper.h"

void ICorrectDataHelper::setPort(int) {}
int ICorrectDataHelper::port() { return 255; }
void ICorrectDataHelper::setSubport(int) {}
int ICorrectDataHelper::subport() { return 0; }
void ICorrectDataHelper::setModuleIndex(int) {}
int ICorrectDataHelper::moduleIndex() const { return 255; }
void ICorrectDataHelper::setConvertRect(QRect) {}
QRect ICorrectDataHelper::convertRect() const { return QRect(); }
void ICorrectDataHelper::setConvertFilePath(QString, unsigned short) {}
QString ICorrectDataHelper::convertFilePath() { return QString(); }
QMenu *ICorrectDataHelper::correctMenu() { return nullptr; }
bool ICorrectDataHelper::isLoaded() { return false; }
