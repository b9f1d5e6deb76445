// The condition lines a day's drills could have written, by their study lines, and the lines the
// drills left without one lack.
#include "study/saving/DrillConditions.h"

#include "platform/files/Cp932.h"
#include "study/records/HistoryLineLayout.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <queue>

namespace {

// The byte after a field of `line`, found by characters from the byte `from` of the character `at`;
// -1 where the line ends first.
qsizetype fieldEnd(const QByteArray& line, qsizetype from, int characters)
{
    return from < 0 ? -1 : platform::cp932CharactersEnd(line, from, characters);
}

// The fields and lesson read from `sharedAt` (a byte) on: the shared fields, `between` characters of
// other fields, then the lesson folder, "|" and file. Empty where the line ends first or holds no "|".
QByteArray keyOf(const QByteArray& line, qsizetype sharedAt, int between)
{
    const qsizetype sharedEnd = fieldEnd(line, sharedAt, sharedConditionFields::width);
    const qsizetype lessonAt = fieldEnd(line, sharedEnd, between);
    if (lessonAt < 0 || line.indexOf('|', lessonAt) < 0)
        return {};
    // A line end cannot stand in either line, so the two parts cannot run into each other.
    return line.mid(sharedAt, sharedEnd - sharedAt) + '\n' + line.mid(lessonAt);
}

// The courses a study line's word table can be of. Choosing the junior-high or high-school course
// names its table; the specialist course leaves the name as it was, so either table may stand in a
// specialist drill's line too. Another name is the specialist table's, no name tells nothing.
QByteArray coursesOf(const QByteArray& table)
{
    return table == "JTDIC" ? "02" : table == "STDIC" ? "12" : table.isEmpty() ? "" : "2";
}

}  // namespace

DrillConditions::Condition DrillConditions::conditionOf(const QByteArray& line)
{
    Condition c;
    const qsizetype courseAt = fieldEnd(line, 0, conditionLineLayout::course.at);
    if (courseAt >= 0 && courseAt < line.size() && line[courseAt] >= '0' && line[courseAt] <= '2')
        c.course = line[courseAt];
    const qsizetype sharedAt = fieldEnd(line, courseAt, conditionLineLayout::course.width);
    c.key = keyOf(line, sharedAt, conditionLineLayout::specialistTable.width);
    c.fields = !c.key.isEmpty();
    return c;
}

DrillConditions::DrillConditions(const QList<QByteArray>& studyLines)
{
    QHash<QByteArray, size_t> kindAt;
    for (const QByteArray& line : studyLines) {
        Drill d;
        const qsizetype tableAt = fieldEnd(line, 0, studyLineLayout::table.at);
        const qsizetype tableEnd = fieldEnd(line, tableAt, studyLineLayout::table.width);
        if (tableEnd >= 0) {
            d.telling = Telling::Course;
            d.courses = coursesOf(line.mid(tableAt, tableEnd - tableAt).trimmed());
            d.key = keyOf(line, fieldEnd(line, 0, studyLineLayout::shared.at), studyLineLayout::lessonAt - studyLineLayout::shared.end());
            if (!d.key.isEmpty())
                d.telling = Telling::CourseAndFields;
        }
        const QByteArray id = QByteArray(1, char('0' + int(d.telling))) + d.courses + '\t' + d.key;
        auto at = kindAt.constFind(id);
        if (at == kindAt.constEnd()) {
            at = kindAt.insert(id, kinds_.size());
            (d.telling == Telling::CourseAndFields ? kindsOfKey_[d.key] : untoldKinds_).push_back(kinds_.size());
            kinds_.push_back({std::move(d), 0});
        }
        ++kinds_[*at].count;
        kindOfDrill_.push_back(*at);
    }
}

DrillConditions::Telling DrillConditions::telling(qsizetype drill) const { return kinds_[kindOfDrill_[size_t(drill)]].drill.telling; }

bool DrillConditions::fits(const Drill& drill, const Condition& condition)
{
    if (condition.course != 0 && !drill.courses.isEmpty() && !drill.courses.contains(condition.course))
        return false;
    // A save writes the fields whole: a line without them (cut short or written by hand) is no told drill's.
    return drill.telling != Telling::CourseAndFields || (condition.fields && condition.key == drill.key);
}

bool DrillConditions::couldHaveWritten(qsizetype drill, const QByteArray& conditionLine) const
{
    return fits(kinds_[kindOfDrill_[size_t(drill)]].drill, conditionOf(conditionLine));
}

bool DrillConditions::anyCouldHaveWritten(const QByteArray& conditionLine) const
{
    const Condition c = conditionOf(conditionLine);
    const auto fit = [&](size_t k) { return fits(kinds_[k].drill, c); };
    const std::vector<size_t> told = kindsOfKey_.value(c.key);
    return std::any_of(untoldKinds_.begin(), untoldKinds_.end(), fit) || std::any_of(told.begin(), told.end(), fit);
}

qsizetype DrillConditions::fittingNone(const QList<QByteArray>& conditionLines) const
{
    QHash<QByteArray, std::vector<Condition>> ofKey;  // the lines with fields, by them
    std::vector<Condition> all;
    for (const QByteArray& line : conditionLines) {
        Condition c = conditionOf(line);
        if (c.fields)
            ofKey[c.key].push_back(c);
        all.push_back(std::move(c));
    }
    qsizetype none = 0;
    for (const Kind& k : kinds_) {
        const auto fit = [&](const Condition& c) { return fits(k.drill, c); };
        const std::vector<Condition>& could = k.drill.telling == Telling::CourseAndFields ? ofKey[k.drill.key] : all;
        if (std::none_of(could.begin(), could.end(), fit))
            none += k.count;
    }
    return none;
}

namespace {

// Maximum flow by blocking flows (Dinic): the lines given to the drills, drills and lines alike taken
// together as kinds with counts.
class Flow {
public:
    static constexpr qsizetype unbounded = std::numeric_limits<qsizetype>::max() / 4;

    explicit Flow(size_t nodes) : out_(nodes), level_(nodes), next_(nodes) {}
    void add(size_t from, size_t to, qsizetype capacity)
    {
        out_[from].push_back(edges_.size());
        edges_.push_back({to, capacity});
        out_[to].push_back(edges_.size());
        edges_.push_back({from, 0});
    }
    qsizetype run(size_t source, size_t sink)
    {
        qsizetype total = 0;
        while (levels(source, sink)) {
            std::fill(next_.begin(), next_.end(), size_t(0));
            while (const qsizetype pushed = push(source, sink, unbounded))
                total += pushed;
        }
        return total;
    }
    // The nodes the residual edges reach from `source`.
    std::vector<bool> reached(size_t source) const
    {
        std::vector<bool> seen(out_.size(), false);
        std::vector<size_t> stack{source};
        seen[source] = true;
        while (!stack.empty()) {
            const size_t node = stack.back();
            stack.pop_back();
            for (const size_t e : out_[node])
                if (edges_[e].capacity > 0 && !seen[edges_[e].to]) {
                    seen[edges_[e].to] = true;
                    stack.push_back(edges_[e].to);
                }
        }
        return seen;
    }

private:
    struct Edge {
        size_t to;
        qsizetype capacity;
    };
    bool levels(size_t source, size_t sink)
    {
        std::fill(level_.begin(), level_.end(), -1);
        std::queue<size_t> queue;
        level_[source] = 0;
        queue.push(source);
        while (!queue.empty()) {
            const size_t node = queue.front();
            queue.pop();
            for (const size_t e : out_[node])
                if (edges_[e].capacity > 0 && level_[edges_[e].to] < 0) {
                    level_[edges_[e].to] = level_[node] + 1;
                    queue.push(edges_[e].to);
                }
        }
        return level_[sink] >= 0;
    }
    qsizetype push(size_t node, size_t sink, qsizetype most)
    {
        if (node == sink)
            return most;
        for (size_t& i = next_[node]; i < out_[node].size(); ++i) {
            const size_t e = out_[node][i];
            Edge& edge = edges_[e];
            if (edge.capacity <= 0 || level_[edge.to] != level_[node] + 1)
                continue;
            if (const qsizetype pushed = push(edge.to, sink, std::min(most, edge.capacity))) {
                edge.capacity -= pushed;
                edges_[e ^ 1].capacity += pushed;
                return pushed;
            }
        }
        return 0;
    }

    std::vector<Edge> edges_;
    std::vector<std::vector<size_t>> out_;
    std::vector<int> level_;
    std::vector<size_t> next_;
};

}  // namespace

DrillConditions::Giving DrillConditions::give(const QList<QByteArray>& fileLines, const QList<QByteArray>& spareLines,
                                              const QList<QByteArray>& candidates) const
{
    Giving out;
    out.takenBack = QList<bool>(spareLines.size(), false);
    out.timesEach = QList<qsizetype>(candidates.size(), 0);
    if (kinds_.empty())
        return out;
    const std::vector<Kind>& kinds = kinds_;

    // Equal lines are one line, with their count.
    struct Line {
        Condition condition;
        qsizetype count = 0;
    };
    std::vector<Line> lines;
    {
        QHash<QByteArray, size_t> lineOf;
        for (const QByteArray& bytes : fileLines) {
            auto at = lineOf.constFind(bytes);
            if (at == lineOf.constEnd()) {
                at = lineOf.insert(bytes, lines.size());
                lines.push_back({conditionOf(bytes), 0});
            }
            ++lines[*at].count;
        }
    }

    // The network: the source gives each kind its drills, each line takes its copies to the sink. A kind
    // that tells its fields reaches the lines of its fields; a kind that tells only its course, or
    // nothing, every line of its courses through a hub per course.
    const size_t source = 0, sink = 1, firstKind = 2, firstLine = firstKind + kinds.size(), hubs = firstLine + lines.size(),
                 nodes = hubs + 4;
    Flow flow(nodes);
    std::vector<std::pair<size_t, size_t>> arcs;  // the edges between kinds, hubs and lines
    const auto arc = [&](size_t from, size_t to) {
        flow.add(from, to, Flow::unbounded);
        arcs.emplace_back(from, to);
    };
    QHash<QByteArray, std::vector<size_t>> linesOfKey;
    std::array<bool, 4> held{};  // the courses of the lines, the last for lines that hold none
    for (size_t j = 0; j < lines.size(); ++j) {
        const Condition& c = lines[j].condition;
        const size_t hub = c.course == 0 ? 3 : size_t(c.course - '0');
        flow.add(firstLine + j, sink, lines[j].count);
        arc(hubs + hub, firstLine + j);
        held[hub] = true;
        if (c.fields)
            linesOfKey[c.key].push_back(j);
    }
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Drill& d = kinds[k].drill;
        flow.add(source, firstKind + k, kinds[k].count);
        if (d.telling == Telling::CourseAndFields) {
            for (const size_t j : linesOfKey.value(d.key))
                if (fits(d, lines[j].condition))
                    arc(firstKind + k, firstLine + j);
        } else {
            for (size_t hub = 0; hub < 4; ++hub)
                if (held[hub] && (hub == 3 || d.courses.isEmpty() || d.courses.contains(char('0' + hub))))
                    arc(firstKind + k, hubs + hub);
        }
    }
    out.lacking = qsizetype(kindOfDrill_.size()) - flow.run(source, sink);
    if (out.lacking == 0)
        return out;

    // The drills that can be without a line are those of the kinds the residual network reaches from the
    // source, and every line they could have written (those it reaches) goes to them in every giving.
    // In parts that share no such kind and no such line, the drills of kinds X can be without a line at
    // once as many times as they are, less the part's lines the part's other kinds cannot all take.
    const std::vector<bool> reached = flow.reached(source);
    std::vector<size_t> partOf(nodes);
    std::iota(partOf.begin(), partOf.end(), size_t(0));
    const auto root = [&](size_t n) {
        while (partOf[n] != n)
            n = partOf[n] = partOf[partOf[n]];
        return n;
    };
    for (const auto& [from, to] : arcs)
        if (reached[from] && reached[to])
            partOf[root(from)] = root(to);
    struct Part {
        std::vector<size_t> arcs, kinds, lines;
        qsizetype lineCount = 0;
    };
    QHash<size_t, Part> parts;
    for (size_t i = 0; i < arcs.size(); ++i)
        if (reached[arcs[i].first] && reached[arcs[i].second])
            parts[root(arcs[i].first)].arcs.push_back(i);
    for (size_t k = 0; k < kinds.size(); ++k)
        if (reached[firstKind + k])
            parts[root(firstKind + k)].kinds.push_back(k);
    for (size_t j = 0; j < lines.size(); ++j)
        if (reached[firstLine + j]) {
            Part& p = parts[root(firstLine + j)];
            p.lines.push_back(j);
            p.lineCount += lines[j].count;
        }

    // How many of a part's lines its kinds other than `xs` take.
    const auto takenWithout = [&](const Part& p, const std::vector<size_t>& xs) {
        QHash<size_t, size_t> local;  // the part's nodes in a network of its own
        const auto node = [&](size_t n) {
            const auto at = local.constFind(n);
            return at != local.constEnd() ? *at : *local.insert(n, local.size() + 2);
        };
        std::vector<std::pair<size_t, size_t>> edges;
        for (const size_t i : p.arcs)
            edges.emplace_back(node(arcs[i].first), node(arcs[i].second));
        for (const size_t k : p.kinds)
            node(firstKind + k);
        Flow rest(local.size() + 2);
        for (const auto& [from, to] : edges)
            rest.add(from, to, Flow::unbounded);
        for (const size_t k : p.kinds)
            if (!std::binary_search(xs.begin(), xs.end(), k))
                rest.add(0, local.value(firstKind + k), kinds[k].count);
        for (const size_t j : p.lines)
            rest.add(local.value(firstLine + j), 1, lines[j].count);
        return rest.run(0, 1);
    };
    QHash<QByteArray, qsizetype> known;
    const auto mostWithout = [&](const QByteArray& bytes) -> qsizetype {
        const Condition line = conditionOf(bytes);
        std::vector<size_t> xs;
        const auto consider = [&](size_t k) {
            if (reached[firstKind + k] && fits(kinds[k].drill, line))
                xs.push_back(k);
        };
        for (const size_t k : kindsOfKey_.value(line.key))
            consider(k);
        for (const size_t k : untoldKinds_)
            consider(k);
        if (xs.empty())
            return 0;
        std::sort(xs.begin(), xs.end());
        QByteArray id;
        for (const size_t k : xs)
            id += QByteArray::number(qulonglong(k)) + ',';
        if (const auto at = known.constFind(id); at != known.constEnd())
            return *at;
        QHash<size_t, qsizetype> withoutIn;  // per part: its drills of X
        for (const size_t k : xs)
            withoutIn[root(firstKind + k)] += kinds[k].count;
        qsizetype most = 0;
        for (auto p = withoutIn.cbegin(); p != withoutIn.cend(); ++p) {
            const Part& part = parts[p.key()];
            most += *p - (part.lineCount - takenWithout(part, xs));
        }
        known.insert(id, most);
        return most;
    };

    // A spare line is taken back, a candidate comes back, as many times as drills that could have written
    // it can be without a line at once; a candidate less its spare copies taken back.
    QHash<QByteArray, qsizetype> left, takenBack;
    for (qsizetype i = 0; i < spareLines.size(); ++i) {
        const QByteArray& bytes = spareLines[i];
        auto at = left.find(bytes);
        if (at == left.end())
            at = left.insert(bytes, mostWithout(bytes));
        if (*at > 0) {
            --*at;
            ++takenBack[bytes];
            out.takenBack[i] = true;
        }
    }
    for (qsizetype c = 0; c < candidates.size(); ++c)
        out.timesEach[c] = std::max<qsizetype>(0, mostWithout(candidates[c]) - takenBack.value(candidates[c]));
    return out;
}
