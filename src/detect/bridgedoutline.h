// Closed edges joined into one closed list by the shortest zero-width bridges between them.
#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <vector>

// A figure's edges (each piece's outer edge, each hole's) as one closed list of
// points, for the figure window's even-odd cut: from a point of one edge a
// bridge runs along pixel sides to a point of another, the list goes round
// that edge and comes back along the same bridge. Walked out and back, a
// bridge crosses every row it spans twice and cuts nothing, whatever it
// passes over, so the list cuts exactly what the edges enclose under the
// even-odd rule. The bridges form the shortest tree of links between the
// edges' points (by the lengths of their runs along pixel sides).
class BridgedOutline
{
public:
    using Points = std::vector<cv::Point>;

    // edges: closed, their points on the corners of the pixels of a plane of
    // this size, the largest edge first. The list starts on it.
    BridgedOutline(std::vector<Points> edges, cv::Size plane);

    // The list, each edge simplified between the ends of its bridges by
    // Douglas-Peucker at this tolerance in pixels (none at 0), so that every
    // bridge stays where it was; no point twice in a row, none in the middle of
    // a straight run.
    Points points(double tolerance = 0) const;

private:
    struct Bridge
    {
        std::size_t from; // the edge nearer the first
        std::size_t fromPoint;
        std::size_t to;
        std::size_t toPoint;
    };

    void findBridges(cv::Size plane);
    Points simplified(std::size_t edge, double tolerance, std::vector<std::size_t> &ends) const;
    void walk(std::size_t edge, std::size_t start, const std::vector<Points> &edges,
              const std::vector<std::multimap<std::size_t, const Bridge *>> &leaving, Points &list) const;

    std::vector<Points> m_edges;
    std::vector<Bridge> m_bridges;
};
