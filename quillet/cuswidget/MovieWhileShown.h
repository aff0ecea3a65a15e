#pragma once

#include "quillet_export.h"

class QLabel;
class QMovie;

// Runs `movie` only while `label` shows it: started when the label shows (at once if it shows
// now), stopped when the label or a window above it hides. A label showing a picture instead of
// this movie leaves the movie stopped. Nothing decodes frames nobody sees. The watch goes with
// the movie.
QUILLET_EXPORT void runMovieWhileShown(QLabel *label, QMovie *movie);
