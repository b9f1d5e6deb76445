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

// The giving, step by step: the day's distinct lines and the network of kinds and lines; the flow that
// gives the drills as many lines as can be; the parts of what its residual network reaches from the
// source (the drills that can be without a line, and the lines they could have written); and the most
// drills of a set of kinds that can be without a line at once.
class DrillConditions::Network {
public:
    Network(const DrillConditions& drills, const QList<QByteArray>& fileLines)
        : drills_(drills), kinds_(drills.kinds_), flow_(0)
    {
        distinctLines(fileLines);
        build();
    }

    // How many drills get a line.
    qsizetype given() { return flow_.run(source, sink); }

    // The drills that can be without a line are those of the kinds the residual network reaches from
    // the source, and every line they could have written (those it reaches) goes to them in every
    // giving. Parts that share no such kind and no such line are apart. After `given`.
    void findParts()
    {
        reached_ = flow_.reached(source);
        partOf_.resize(nodes_);
        std::iota(partOf_.begin(), partOf_.end(), size_t(0));
        for (const auto& [from, to] : arcs_)
            if (reached_[from] && reached_[to])
                partOf_[root(from)] = root(to);
        for (size_t i = 0; i < arcs_.size(); ++i)
            if (reached_[arcs_[i].first] && reached_[arcs_[i].second])
                parts_[root(arcs_[i].first)].arcs.push_back(i);
        for (size_t k = 0; k < kinds_.size(); ++k)
            if (reached_[firstKind + k])
                parts_[root(firstKind + k)].kinds.push_back(k);
        for (size_t j = 0; j < lines_.size(); ++j)
            if (reached_[firstLine_ + j]) {
                Part& p = parts_[root(firstLine_ + j)];
                p.lines.push_back(j);
                p.lineCount += lines_[j].count;
            }
    }

    // The most drills that could have written `bytes` without a line at once (with `toldOnly`, of those
    // whose study lines tell their conditions). In each part, the drills of those kinds X less the
    // part's lines its other kinds cannot all take. After `findParts`.
    qsizetype mostWithout(const QByteArray& bytes, bool toldOnly)
    {
        const Condition line = conditionOf(bytes);
        std::vector<size_t> xs;
        const auto consider = [&](size_t k) {
            if (reached_[firstKind + k] && fits(kinds_[k].drill, line) && (!toldOnly || kinds_[k].drill.telling == Telling::CourseAndFields))
                xs.push_back(k);
        };
        for (const size_t k : drills_.kindsOfKey_.value(line.key))
            consider(k);
        for (const size_t k : drills_.untoldKinds_)
            consider(k);
        if (xs.empty())
            return 0;
        std::sort(xs.begin(), xs.end());
        QByteArray id;
        for (const size_t k : xs)
            id += QByteArray::number(qulonglong(k)) + ',';
        if (const auto at = known_.constFind(id); at != known_.constEnd())
            return *at;
        QHash<size_t, qsizetype> withoutIn;  // per part: its drills of X
        for (const size_t k : xs)
            withoutIn[root(firstKind + k)] += kinds_[k].count;
        qsizetype most = 0;
        for (auto p = withoutIn.cbegin(); p != withoutIn.cend(); ++p) {
            const Part& part = parts_[p.key()];
            most += *p - (part.lineCount - takenWithout(part, xs));
        }
        known_.insert(id, most);
        return most;
    }

private:
    // Equal lines are one line, with their count.
    struct Line {
        Condition condition;
        qsizetype count = 0;
    };
    struct Part {
        std::vector<size_t> arcs, kinds, lines;
        qsizetype lineCount = 0;
    };
    static constexpr size_t source = 0, sink = 1, firstKind = 2;

    void distinctLines(const QList<QByteArray>& fileLines)
    {
        QHash<QByteArray, size_t> lineOf;
        for (const QByteArray& bytes : fileLines) {
            auto at = lineOf.constFind(bytes);
            if (at == lineOf.constEnd()) {
                at = lineOf.insert(bytes, lines_.size());
                lines_.push_back({conditionOf(bytes), 0});
            }
            ++lines_[*at].count;
        }
    }

    // The source gives each kind its drills, each line takes its copies to the sink. A kind that tells
    // its fields reaches the lines of its fields; a kind that tells only its course, or nothing, every
    // line of its courses through a hub per course (the last for lines that hold none).
    void build()
    {
        firstLine_ = firstKind + kinds_.size();
        hubs_ = firstLine_ + lines_.size();
        nodes_ = hubs_ + 4;
        flow_ = Flow(nodes_);
        QHash<QByteArray, std::vector<size_t>> linesOfKey;
        std::array<bool, 4> held{};  // the courses of the lines
        for (size_t j = 0; j < lines_.size(); ++j) {
            const Condition& c = lines_[j].condition;
            const size_t hub = c.course == 0 ? 3 : size_t(c.course - '0');
            flow_.add(firstLine_ + j, sink, lines_[j].count);
            arc(hubs_ + hub, firstLine_ + j);
            held[hub] = true;
            if (c.fields)
                linesOfKey[c.key].push_back(j);
        }
        for (size_t k = 0; k < kinds_.size(); ++k) {
            const Drill& d = kinds_[k].drill;
            flow_.add(source, firstKind + k, kinds_[k].count);
            if (d.telling == Telling::CourseAndFields) {
                for (const size_t j : linesOfKey.value(d.key))
                    if (fits(d, lines_[j].condition))
                        arc(firstKind + k, firstLine_ + j);
            } else {
                for (size_t hub = 0; hub < 4; ++hub)
                    if (held[hub] && (hub == 3 || d.courses.isEmpty() || d.courses.contains(char('0' + hub))))
                        arc(firstKind + k, hubs_ + hub);
            }
        }
    }
    // An edge between kinds, hubs and lines.
    void arc(size_t from, size_t to)
    {
        flow_.add(from, to, Flow::unbounded);
        arcs_.emplace_back(from, to);
    }
    size_t root(size_t n)
    {
        while (partOf_[n] != n)
            n = partOf_[n] = partOf_[partOf_[n]];
        return n;
    }

    // How many of a part's lines its kinds other than `xs` take: a flow over the part alone.
    qsizetype takenWithout(const Part& p, const std::vector<size_t>& xs) const
    {
        QHash<size_t, size_t> local;  // the part's nodes in a network of its own
        const auto node = [&](size_t n) {
            const auto at = local.constFind(n);
            return at != local.constEnd() ? *at : *local.insert(n, local.size() + 2);
        };
        std::vector<std::pair<size_t, size_t>> edges;
        for (const size_t i : p.arcs)
            edges.emplace_back(node(arcs_[i].first), node(arcs_[i].second));
        for (const size_t k : p.kinds)
            node(firstKind + k);
        Flow rest(local.size() + 2);
        for (const auto& [from, to] : edges)
            rest.add(from, to, Flow::unbounded);
        for (const size_t k : p.kinds)
            if (!std::binary_search(xs.begin(), xs.end(), k))
                rest.add(source, local.value(firstKind + k), kinds_[k].count);
        for (const size_t j : p.lines)
            rest.add(local.value(firstLine_ + j), sink, lines_[j].count);
        return rest.run(source, sink);
    }

    const DrillConditions& drills_;
    const std::vector<Kind>& kinds_;
    std::vector<Line> lines_;
    size_t firstLine_ = 0, hubs_ = 0, nodes_ = 0;
    Flow flow_;
    std::vector<std::pair<size_t, size_t>> arcs_;
    std::vector<bool> reached_;
    std::vector<size_t> partOf_;
    QHash<size_t, Part> parts_;
    QHash<QByteArray, qsizetype> known_;  // the most without a line, by the kinds that could have written it
};

DrillConditions::Giving DrillConditions::give(const QList<QByteArray>& fileLines, const QList<QByteArray>& spareLines,
                                              const QList<QByteArray>& candidates, bool toldOnly) const
{
    Giving out;
    out.takenBack = QList<bool>(spareLines.size(), false);
    out.timesEach = QList<qsizetype>(candidates.size(), 0);
    if (kinds_.empty())
        return out;
    Network network(*this, fileLines);
    out.lacking = qsizetype(kindOfDrill_.size()) - network.given();
    if (out.lacking == 0)
        return out;
    network.findParts();

    // A spare line is taken back, a candidate comes back, as many times as drills that could have written
    // it can be without a line at once; a candidate less its spare copies taken back.
    QHash<QByteArray, qsizetype> left, takenBack;
    for (qsizetype i = 0; i < spareLines.size(); ++i) {
        const QByteArray& bytes = spareLines[i];
        auto at = left.find(bytes);
        if (at == left.end())
            at = left.insert(bytes, network.mostWithout(bytes, toldOnly));
        if (*at > 0) {
            --*at;
            ++takenBack[bytes];
            out.takenBack[i] = true;
        }
    }
    for (qsizetype c = 0; c < candidates.size(); ++c)
        out.timesEach[c] = std::max<qsizetype>(0, network.mostWithout(candidates[c], toldOnly) - takenBack.value(candidates[c]));
    return out;
}
