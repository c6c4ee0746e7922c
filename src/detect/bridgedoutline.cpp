// Closed edges joined into one closed list by the shortest zero-width bridges between them.
#include "bridgedoutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

using Points = BridgedOutline::Points;

// A point of an edge.
struct EdgePoint
{
    std::size_t edge = 0;
    std::size_t point = 0;
};

// The shortest known link between two edges, by the length of its run along
// pixel sides.
struct Link
{
    int length = 0;
    EdgePoint a;
    EdgePoint b;
};

int runLength(cv::Point a, cv::Point b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::size_t rootOf(std::vector<std::size_t> &parents, std::size_t edge)
{
    while (parents[edge] != edge)
        edge = parents[edge] = parents[parents[edge]];
    return edge;
}

// The list without a point twice in a row or in the middle of a straight run:
// either says nothing of what the list cuts.
Points compacted(const Points &list)
{
    Points points = list;
    for (bool dropped = true; dropped && points.size() > 3;) {
        dropped = false;
        Points kept;
        kept.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const cv::Point before = kept.empty() ? points[(i + points.size() - 1) % points.size()] : kept.back();
            const cv::Point in = points[i] - before;
            const cv::Point out = points[(i + 1) % points.size()] - points[i];
            if (in.cross(out) == 0 && in.dot(out) >= 0) {
                dropped = true;
                continue;
            }
            kept.push_back(points[i]);
        }
        points.swap(kept);
    }
    return points;
}

} // namespace

BridgedOutline::BridgedOutline(std::vector<Points> edges, cv::Size plane)
    : m_edges(std::move(edges))
{
    findBridges(plane);
}

// The links come from the discrete Voronoi diagram of the edges' points: two
// edges whose regions of nearest points meet are linked by the two points
// nearest each other across that border. The diagram holds the shortest tree
// of links between the edges' points; Kruskal's algorithm picks it out.
void BridgedOutline::findBridges(cv::Size plane)
{
    if (m_edges.size() < 2)
        return;
    cv::Mat away(plane, CV_8UC1, cv::Scalar(255));
    for (const Points &edge : m_edges) {
        for (const cv::Point &point : edge)
            away.at<uchar>(point) = 0;
    }
    cv::Mat distances, labels;
    cv::distanceTransform(away, distances, labels, cv::DIST_L1, 3, cv::DIST_LABEL_PIXEL);
    double mostLabel = 0;
    cv::minMaxLoc(labels, nullptr, &mostLabel);

    std::map<std::pair<std::size_t, std::size_t>, Link> nearest;
    const auto offer = [&nearest](EdgePoint a, EdgePoint b, int length) {
        if (a.edge == b.edge)
            return;
        if (a.edge > b.edge)
            std::swap(a, b);
        const auto [link, added] = nearest.try_emplace({a.edge, b.edge}, Link{length, a, b});
        if (!added && length < link->second.length)
            link->second = Link{length, a, b};
    };
    // Each point of an edge is the nearest point of its own pixel corner;
    // where two edges share a corner, they meet there.
    std::vector<EdgePoint> owners(std::size_t(mostLabel) + 1);
    std::vector<bool> owned(owners.size(), false);
    for (std::size_t edge = 0; edge < m_edges.size(); ++edge) {
        for (std::size_t point = 0; point < m_edges[edge].size(); ++point) {
            const auto label = std::size_t(labels.at<int>(m_edges[edge][point]));
            if (owned[label])
                offer(owners[label], {edge, point}, 0);
            owners[label] = {edge, point};
            owned[label] = true;
        }
    }
    const auto pointOf = [this](EdgePoint at) { return m_edges[at.edge][at.point]; };
    const auto across = [&](int label, int other) {
        if (label == other)
            return;
        const EdgePoint a = owners[std::size_t(label)];
        const EdgePoint b = owners[std::size_t(other)];
        offer(a, b, runLength(pointOf(a), pointOf(b)));
    };
    for (int y = 0; y < plane.height; ++y) {
        const int *row = labels.ptr<int>(y);
        const int *below = y + 1 < plane.height ? labels.ptr<int>(y + 1) : nullptr;
        for (int x = 0; x < plane.width; ++x) {
            if (x + 1 < plane.width)
                across(row[x], row[x + 1]);
            if (below)
                across(row[x], below[x]);
        }
    }

    std::vector<Link> links;
    links.reserve(nearest.size());
    for (const auto &[edges, link] : nearest)
        links.push_back(link);
    std::stable_sort(links.begin(), links.end(), [](const Link &a, const Link &b) { return a.length < b.length; });
    std::vector<std::size_t> parents(m_edges.size());
    std::iota(parents.begin(), parents.end(), std::size_t(0));
    std::vector<std::vector<Link>> tree(m_edges.size());
    for (const Link &link : links) {
        const std::size_t a = rootOf(parents, link.a.edge);
        const std::size_t b = rootOf(parents, link.b.edge);
        if (a == b)
            continue;
        parents[a] = b;
        tree[link.a.edge].push_back(link);
        tree[link.b.edge].push_back(link);
    }
    // Each bridge leads away from the first edge, where the list starts.
    std::vector<bool> reached(m_edges.size(), false);
    std::vector<std::size_t> waiting{0};
    reached[0] = true;
    while (!waiting.empty()) {
        const std::size_t edge = waiting.back();
        waiting.pop_back();
        for (const Link &link : tree[edge]) {
            const EdgePoint here = link.a.edge == edge ? link.a : link.b;
            const EdgePoint there = link.a.edge == edge ? link.b : link.a;
            if (reached[there.edge])
                continue;
            reached[there.edge] = true;
            m_bridges.push_back({here.edge, here.point, there.edge, there.point});
            waiting.push_back(there.edge);
        }
    }
}

// The edge simplified chain by chain between its bridges' ends (ends: their
// points on the edge, sorted, rewritten to their places on the result), with
// at least two ends so that no chain closes on itself.
BridgedOutline::Points BridgedOutline::simplified(std::size_t edge, double tolerance,
                                                  std::vector<std::size_t> &ends) const
{
    const Points &points = m_edges[edge];
    const std::size_t count = points.size();
    std::vector<std::size_t> anchors = ends;
    if (anchors.empty())
        anchors.push_back(0);
    if (anchors.size() == 1)
        anchors.push_back((anchors.front() + count / 2) % count);
    std::sort(anchors.begin(), anchors.end());
    anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());

    Points result;
    std::vector<std::size_t> placed(anchors.size());
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const std::size_t from = anchors[k];
        const std::size_t to = anchors[(k + 1) % anchors.size()];
        const std::size_t length = (to + count - from) % count;
        Points chain;
        chain.reserve(length + 1);
        for (std::size_t step = 0; step <= (length == 0 ? count : length); ++step)
            chain.push_back(points[(from + step) % count]);
        Points kept;
        cv::approxPolyDP(chain, kept, tolerance, false);
        placed[k] = result.size();
        result.insert(result.end(), kept.begin(), kept.end() - 1);
    }
    for (std::size_t &end : ends)
        end = placed[std::size_t(std::lower_bound(anchors.begin(), anchors.end(), end) - anchors.begin())];
    return result;
}

BridgedOutline::Points BridgedOutline::points(double tolerance) const
{
    std::vector<Points> edges = m_edges;
    std::vector<Bridge> bridges = m_bridges;
    if (tolerance > 0) {
        for (std::size_t edge = 0; edge < m_edges.size(); ++edge) {
            std::vector<std::size_t> ends;
            for (const Bridge &bridge : m_bridges) {
                if (bridge.from == edge)
                    ends.push_back(bridge.fromPoint);
                if (bridge.to == edge)
                    ends.push_back(bridge.toPoint);
            }
            std::sort(ends.begin(), ends.end());
            ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
            std::vector<std::size_t> placed = ends;
            edges[edge] = simplified(edge, tolerance, placed);
            const auto moved = [&](std::size_t point) {
                return placed[std::size_t(std::lower_bound(ends.begin(), ends.end(), point) - ends.begin())];
            };
            for (std::size_t b = 0; b < bridges.size(); ++b) {
                if (m_bridges[b].from == edge)
                    bridges[b].fromPoint = moved(m_bridges[b].fromPoint);
                if (m_bridges[b].to == edge)
                    bridges[b].toPoint = moved(m_bridges[b].toPoint);
            }
        }
    }
    std::vector<std::multimap<std::size_t, const Bridge *>> leaving(edges.size());
    for (const Bridge &bridge : bridges)
        leaving[bridge.from].emplace(bridge.fromPoint, &bridge);
    Points list;
    walk(0, 0, edges, leaving, list);
    // The walk came back to where it started, and the list closes by itself.
    list.pop_back();
    return compacted(list);
}

// Round the edge from its point start back to it, out along each bridge that
// leaves a point on the way, round the edge beyond and back.
void BridgedOutline::walk(std::size_t edge, std::size_t start, const std::vector<Points> &edges,
                          const std::vector<std::multimap<std::size_t, const Bridge *>> &leaving, Points &list) const
{
    const Points &points = edges[edge];
    for (std::size_t step = 0; step <= points.size(); ++step) {
        const std::size_t at = (start + step) % points.size();
        list.push_back(points[at]);
        if (step == points.size())
            break;
        const auto [first, last] = leaving[edge].equal_range(at);
        for (auto bridge = first; bridge != last; ++bridge) {
            const cv::Point there = edges[bridge->second->to][bridge->second->toPoint];
            // Along pixel sides: across to the far point's column, then along it.
            const cv::Point turn(there.x, points[at].y);
            list.push_back(turn);
            walk(bridge->second->to, bridge->second->toPoint, edges, leaving, list);
            list.push_back(turn);
            list.push_back(points[at]);
        }
    }
}
