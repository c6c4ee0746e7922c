// Outlines judged by the traced points around them: whether one lost a part the user went round.
#pragma once

#include <QPolygon>

namespace TracedPoints {

// Of two outlines found within the traced points rough, whether the second is
// to be kept over the first, the one preferred: only when the first lost a
// part the user went round and the second did not. An outline that took in
// some of the scene the clicks enclose comes as near them as the figure's own
// would.
bool keepsWhatTheOtherLost(const QPolygon &preferred, const QPolygon &other, const QPolygon &rough);

} // namespace TracedPoints
