// The passport's objects and pages. General.js, written by the configurator,
// fills the lists below with one statement a line; WritePassport then writes
// the passport into the page. Written for every engine a help viewer may
// use (no newer syntax than ECMAScript 3), since General.js needs "with".

var Description = '';
var CreationDate = '';
var SystemID = 0;
var ModelList = [];
var ControllerList = [];
var TrendGroupList = [];
var PhaseList = [];
var StepList = [];
var CycleList = [];
var DayPlanList = [];
var WeekPlanList = [];
var YearPlan = [];
// Written only with the call branch: the number of steps of the working
// cycle, after which the steps of the call branch follow.
var WorkStepCount;
// Reserved for the controllers' flash images and the project's checks: each
// section shows only when General.js fills its list.
var ImageList = [];
var CheckList = [];
// Pictures.js: the pictures of each cycle's timing diagram (a diagram of many
// heads comes in parts) and the calendar; a section shows only when filled.
var CycleDiagrams = [];
var CalendarPicture;

function Model(Caption) { this.Caption = Caption; this.Outputs = []; }
// Colour: 0 red, 1 yellow, 2 green.
function ModelOutput(Colour) { this.Colour = Colour; }
function Controller(ModelIndex, IsLed, SystemNumber) {
    this.ModelIndex = ModelIndex; this.IsLed = IsLed; this.SystemNumber = SystemNumber; this.Outputs = [];
}
function ControllerOutput(Direction, Slot) { this.Direction = Direction; this.Slot = Slot; }
// Kind: 0 vehicle, 1 pedestrian, 2 pedestrian with sound, 3 arrow, 4 tram,
// 5 call panel, 6 arrow with sound.
function TrendGroup(Kind) { this.Kind = Kind; this.Trends = []; }
function Trend(HeadType, RedMonitoring, GreenMonitoring) {
    this.HeadType = HeadType; this.RedMonitoring = RedMonitoring; this.GreenMonitoring = GreenMonitoring;
    this.Outputs = []; this.Times = [];
}
function TrendOutput(ControllerIndex, OutputIndex) { this.ControllerIndex = ControllerIndex; this.OutputIndex = OutputIndex; }
function Phase() { this.Cycles = []; }
// A main step (PhaseIndex >= 0, Call 1 for a call phase) or an intermediate
// step (PhaseIndex -1); TProms holds each head's state by row.
function Step(Call, PhaseIndex, Duration) {
    this.Call = Call; this.PhaseIndex = PhaseIndex; this.Duration = Duration; this.TProms = [];
}
function DayPlan(Name) { this.Name = Name; this.Items = []; }
// Cycle: the number in CycleList, -1 "ЖМ", -2 "ОС".
function DayPlanItem(Start, Cycle) { this.Start = Start; this.Cycle = Cycle; }
function WeekPlan(Name) { this.Name = Name; this.Items = []; }
// Day: 0 Monday to 6 Sunday.
function WeekPlanItem(Day, DayPlanIndex) { this.Day = Day; this.DayPlanIndex = DayPlanIndex; }
function YearPlanItem(Start, WeekPlanIndex) { this.Start = Start; this.WeekPlanIndex = WeekPlanIndex; }
// Size: bytes of the controller's image; Checksums: as text.
function ControllerImage(Size, Checksums) { this.Size = Size; this.Checksums = Checksums; }
// Level: 0 passed, 1 warning, 2 error.
function CheckResult(Level, Text) { this.Level = Level; this.Text = Text; }
function DiagramPicture(Name, Caption, Width, Height) {
    this.Name = Name; this.Caption = Caption; this.Width = Width; this.Height = Height;
}

var HeadPrefixes = ['Т', 'П', 'Пм', 'С', 'Tл', 'Тв', 'Тп', '', 'ТВП', 'См'];
var KindNames = ['Транспортное', 'Пешеходное', 'Пешеходное ЗМ', 'Стрелка', 'Трамвай', 'ТВП', 'Стрелка ЗМ'];
var SlotLetters = ['к', 'ж', 'з', 'л', 'в', 'п', 'н'];
var ColourLetters = ['к', 'ж', 'з'];
var ListedTimings = [2, 3, 4, 7, 8];
var States = [1, 2, 3, 4, 6, 7, 8];
var StateNames = ['', 'Зеленый', 'Зеленый мигающий', 'Желтый', 'Опережающий красный', '', 'Красный',
                  'Красный с желтым', 'Опережающий зеленый'];
var StateMarks = ['', 'З', 'ЗМ', 'Ж', 'ОК', '', 'К', 'КЖ', 'ОЗ'];
var DayNames = ['Пн', 'Вт', 'Ср', 'Чт', 'Пт', 'Сб', 'Вс'];
var CheckLevels = ['норма', 'предупреждение', 'ошибка'];
var StepsPerTable = 20;
var LegendPerRow = 4;
var PicturesPerRow = 3;

var Out = [];

function put(text) { Out[Out.length] = text; }

function esc(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function cell(text, cls) { return '<td' + (cls ? ' class="' + cls + '"' : '') + '>' + text + '</td>'; }

function head(text, cls) { return '<th' + (cls ? ' class="' + cls + '"' : '') + '>' + text + '</th>'; }

// "3з": the output's number within its colour and the colour's letter.
function modelOutputLabel(model, index) {
    var colour = model.Outputs[index].Colour;
    var number = 0;
    for (var i = 0; i <= index; i++) {
        if (model.Outputs[i].Colour == colour) { number++; }
    }
    return number + ColourLetters[colour];
}

// The controller's number in front ("2-3з") when the project has several.
function outputLabel(controllerIndex, outputIndex) {
    var controller = ControllerList[controllerIndex];
    var label = modelOutputLabel(ModelList[controller.ModelIndex], outputIndex);
    return ControllerList.length > 1 ? (controllerIndex + 1) + '-' + label : label;
}

// The shown heads of all directions in row order, as StepList's TProms count them.
function headRows() {
    var rows = [];
    for (var d = 0; d < TrendGroupList.length; d++) {
        var trends = TrendGroupList[d].Trends;
        for (var h = 0; h < trends.length; h++) {
            rows[rows.length] = { name: (d + 1) + HeadPrefixes[trends[h].HeadType], direction: d, trend: trends[h] };
        }
    }
    return rows;
}

function workSteps() { return WorkStepCount === undefined ? StepList.length : WorkStepCount; }

function workPhaseCount() {
    var count = PhaseList.length;
    for (var s = 0; s < StepList.length; s++) {
        if (StepList[s].Call == 1 && StepList[s].PhaseIndex < count) { count = StepList[s].PhaseIndex; }
    }
    return count;
}

// The position of the last working phase's main step.
function lastWorkMainStep() {
    var last = -1;
    for (var s = 0; s < workSteps(); s++) {
        if (StepList[s].PhaseIndex >= 0) { last = s; }
    }
    return last;
}

// "Такт": the position from 1; the call branch goes on from the last working
// phase's main step, marked "*".
function stepNumber(s) {
    if (s < workSteps()) { return String(s + 1); }
    return (lastWorkMainStep() + 2 + s - workSteps()) + '*';
}

function stepDuration(s, cycle) {
    var step = StepList[s];
    return step.PhaseIndex >= 0 && cycle >= 0 ? PhaseList[step.PhaseIndex].Cycles[cycle] : step.Duration;
}

// "%d с", or "%d с/%d с" with the call branch.
function cycleTimeText(cycle) {
    var total = 0;
    for (var s = 0; s < workSteps(); s++) { total += stepDuration(s, cycle); }
    if (workSteps() == StepList.length) { return total + ' с'; }
    var branch = 0;
    for (s = 0; s <= lastWorkMainStep(); s++) { branch += stepDuration(s, cycle); }
    for (s = workSteps(); s < StepList.length; s++) { branch += stepDuration(s, cycle); }
    return total + ' с/' + branch + ' с';
}

function minTime(phaseIndex) {
    for (var s = 0; s < StepList.length; s++) {
        if (StepList[s].PhaseIndex == phaseIndex) { return StepList[s].Duration; }
    }
    return '';
}

function cycleName(code) {
    if (code == -1) { return 'ЖМ'; }
    if (code == -2) { return 'ОС'; }
    return CycleList[code] === undefined ? '?' : CycleList[code];
}

function writeGeneral() {
    put('<h1>Паспорт светофорного объекта</h1>');
    put('<p class="object">' + esc(Description) + '</p>');
    put('<h2>Общие сведения</h2>');
    put('<table class="facts">');
    put('<tr>' + head('Светофорный объект', 'left') + cell(esc(Description)) + '</tr>');
    put('<tr>' + head('Системный номер', 'left') + cell(SystemID) + '</tr>');
    put('<tr>' + head('Контроллеров', 'left') + cell(ControllerList.length) + '</tr>');
    put('<tr>' + head('Направлений', 'left') + cell(TrendGroupList.length) + '</tr>');
    put('<tr>' + head('Фаз', 'left') + cell(PhaseList.length) + '</tr>');
    put('<tr>' + head('Рабочих циклов', 'left') + cell(CycleList.length > 0 ? CycleList.length - 1 : 0) + '</tr>');
    put('<tr>' + head('Паспорт составлен', 'left') + cell(esc(CreationDate)) + '</tr>');
    put('</table>');
    put('<h2>Схема перекрестка</h2>');
    put('<table><tr><td class="picture"><img src="Scheme.gif" width="200" height="200" alt="Схема перекрестка"></td></tr></table>');
}

function writeControllers() {
    put('<h2 class="page">Контроллеры</h2>');
    for (var c = 0; c < ControllerList.length; c++) {
        var controller = ControllerList[c];
        var model = ModelList[controller.ModelIndex];
        put('<h3>Контроллер ' + (c + 1) + ': ' + esc(model ? model.Caption : '?') + '</h3>');
        put('<p>Светофоры: ' + (controller.IsLed == 1 ? 'светодиодные' : 'ламповые') + '. Выходов: '
            + (model ? model.Outputs.length : 0) + '.</p>');
        var rows = '';
        for (var o = 0; o < controller.Outputs.length; o++) {
            var output = controller.Outputs[o];
            if (!output) { continue; }
            var direction = TrendGroupList[output.Direction];
            rows += '<tr>' + cell(outputLabel(c, o)) + cell(output.Direction + 1)
                + cell(direction ? KindNames[direction.Kind] : '?', 'left') + cell(SlotLetters[output.Slot]) + '</tr>';
        }
        if (rows == '') {
            put('<p>Ни один выход не подключен.</p>');
        } else {
            put('<table><tr>' + head('Выход') + head('Направление') + head('Вид', 'left') + head('Лампа') + '</tr>'
                + rows + '</table>');
        }
    }
}

function writeDirections() {
    put('<h2 class="page">Направления и сигналы</h2>');
    var header = '<tr>' + head('Сигнал') + head('Направление', 'left') + head('Выходы') + head('Контроль красных')
        + head('Контроль зеленых');
    for (var t = 0; t < ListedTimings.length; t++) { header += head(StateMarks[ListedTimings[t]] + ', с'); }
    put('<table class="wide">' + header + '</tr>');
    var rows = headRows();
    for (var r = 0; r < rows.length; r++) {
        var trend = rows[r].trend;
        var outputs = [];
        for (var slot = 0; slot < SlotLetters.length; slot++) {
            var wired = trend.Outputs[slot];
            if (wired) { outputs[outputs.length] = SlotLetters[slot] + ': ' + outputLabel(wired.ControllerIndex, wired.OutputIndex); }
        }
        var line = '<tr>' + cell(esc(rows[r].name)) + cell(KindNames[TrendGroupList[rows[r].direction].Kind], 'left')
            + cell(outputs.length ? outputs.join(', ') : '—') + cell(trend.RedMonitoring == 1 ? 'да' : 'нет')
            + cell(trend.GreenMonitoring == 1 ? 'да' : 'нет');
        for (t = 0; t < ListedTimings.length; t++) {
            var value = trend.Times[ListedTimings[t]];
            line += cell(value === undefined ? '' : value);
        }
        put(line + '</tr>');
    }
    put('</table>');
    var names = [];
    for (t = 0; t < ListedTimings.length; t++) {
        names[names.length] = StateMarks[ListedTimings[t]] + ' — ' + StateNames[ListedTimings[t]].toLowerCase();
    }
    put('<p class="note">Промтакты (' + names.join(', ')
        + ') даны в секундах до конца перехода; показаны только действующие.</p>');
}

function writeSteps() {
    put('<h2 class="page">Фазы и такты</h2>');
    var legend = '<tr>';
    for (var i = 0; i < States.length; i++) {
        if (i == LegendPerRow) { legend += '</tr><tr>'; }
        legend += cell(StateMarks[States[i]], 's' + States[i]) + cell(StateNames[States[i]], 'left');
    }
    put('<table class="steps">' + legend + '</tr></table>');
    var rows = headRows();
    for (var first = 0; first < StepList.length; first += StepsPerTable) {
        var last = Math.min(first + StepsPerTable, StepList.length);
        var numbers = '<tr>' + head('Такт');
        var phases = '<tr>' + head('Фаза');
        var durations = '<tr>' + head('Длит., с');
        for (var s = first; s < last; s++) {
            numbers += head(stepNumber(s));
            phases += cell(StepList[s].PhaseIndex >= 0 ? 'Ф' + (StepList[s].PhaseIndex + 1) : '&gt;&gt;');
            durations += cell(StepList[s].Duration);
        }
        put('<table class="steps section">' + numbers + '</tr>' + phases + '</tr>' + durations + '</tr>');
        for (var r = 0; r < rows.length; r++) {
            var line = '<tr>' + head(esc(rows[r].name));
            for (s = first; s < last; s++) {
                var state = StepList[s].TProms[r];
                line += cell(StateMarks[state] || esc(state), 's' + state);
            }
            put(line + '</tr>');
        }
        put('</table>');
    }
    if (workSteps() < StepList.length) {
        put('<p class="note">Такты со звездочкой — ветвь вызова (ТВП), выполняется вместо перехода от последней фазы рабочего цикла к первой.</p>');
    }
}

function writeCycles() {
    put('<h2>Рабочие циклы</h2>');
    var cycles = CycleList.length > 0 ? CycleList.length - 1 : 0;
    if (cycles == 0) {
        put('<p>Рабочих циклов нет.</p>');
        return;
    }
    var header = '<tr>' + head('Фаза') + head('Мин., с');
    for (var c = 1; c <= cycles; c++) { header += head(esc(CycleList[c]) + ', с'); }
    put('<table>' + header + '</tr>');
    for (var p = 0; p < PhaseList.length; p++) {
        var line = '<tr>' + head('Ф' + (p + 1)) + cell(minTime(p));
        for (c = 0; c < cycles; c++) { line += cell(PhaseList[p].Cycles[c]); }
        put(line + '</tr>');
    }
    var total = '<tr>' + head('Время цикла') + cell('');
    for (c = 0; c < cycles; c++) { total += cell(cycleTimeText(c)); }
    put(total + '</tr></table>');
}

function writePlans() {
    put('<h2 class="page">Суточные планы</h2>');
    for (var p = 0; p < DayPlanList.length; p++) {
        var plan = DayPlanList[p];
        put('<h3>' + esc(plan.Name) + '</h3><table class="section"><tr>' + head('Начало') + head('Цикл', 'left') + '</tr>');
        for (var i = 0; i < plan.Items.length; i++) {
            put('<tr>' + cell(esc(plan.Items[i].Start)) + cell(esc(cycleName(plan.Items[i].Cycle)), 'left') + '</tr>');
        }
        put('</table>');
    }
    put('<h2>Недельные планы</h2>');
    for (p = 0; p < WeekPlanList.length; p++) {
        var week = WeekPlanList[p];
        put('<h3>' + esc(week.Name) + '</h3><table class="section"><tr>' + head('Дни') + head('Суточный план', 'left') + '</tr>');
        for (i = 0; i < week.Items.length; i++) {
            var from = week.Items[i].Day;
            var to = i + 1 < week.Items.length ? week.Items[i + 1].Day - 1 : 6;
            var dayPlan = DayPlanList[week.Items[i].DayPlanIndex];
            put('<tr>' + cell(from == to ? DayNames[from] : DayNames[from] + '–' + DayNames[to])
                + cell(esc(dayPlan ? dayPlan.Name : '?'), 'left') + '</tr>');
        }
        put('</table>');
    }
    put('<h2>Годовой план</h2>');
    put('<table><tr>' + head('Начало периода') + head('Недельный план', 'left') + '</tr>');
    for (i = 0; i < YearPlan.length; i++) {
        var weekPlan = WeekPlanList[YearPlan[i].WeekPlanIndex];
        put('<tr>' + cell(esc(YearPlan[i].Start)) + cell(esc(weekPlan ? weekPlan.Name : '?'), 'left') + '</tr>');
    }
    put('</table>');
}

function writePictures() {
    put('<h2 class="page">Фазы на схеме</h2>');
    var line = '';
    for (var p = 0; p < PhaseList.length; p++) {
        line += '<td class="picture"><img src="Phase_' + p + '.gif" width="200" height="200" alt="Фаза ' + (p + 1)
            + '"><br>Фаза ' + (p + 1) + '</td>';
        if ((p + 1) % PicturesPerRow == 0 || p + 1 == PhaseList.length) {
            put('<table class="section"><tr>' + line + '</tr></table>');
            line = '';
        }
    }
}

function putDiagram(picture) {
    put('<div class="diagram"><p>' + esc(picture.Caption) + '</p><img src="' + esc(picture.Name)
        + '" width="' + picture.Width + '" height="' + picture.Height + '" alt="'
        + esc(picture.Caption) + '"></div>');
}

function writeDiagrams() {
    if (CycleDiagrams.length > 0) {
        put('<h2 class="page">Временные диаграммы циклов</h2>');
        for (var c = 0; c < CycleDiagrams.length; c++) {
            for (var i = 0; CycleDiagrams[c] && i < CycleDiagrams[c].length; i++) {
                putDiagram(CycleDiagrams[c][i]);
            }
        }
    }
    if (CalendarPicture) {
        put('<h2 class="page">Календарь</h2>');
        putDiagram(CalendarPicture);
    }
}

// The sections that later versions add; each shows only when filled.
function writeChecks() {
    if (ImageList.length > 0) {
        put('<h2>Флэш-память контроллеров</h2>');
        put('<table><tr>' + head('Контроллер') + head('Размер, байт') + head('Контрольные суммы', 'left') + '</tr>');
        for (var c = 0; c < ImageList.length; c++) {
            if (!ImageList[c]) { continue; }
            put('<tr>' + cell(c + 1) + cell(ImageList[c].Size) + cell(esc(ImageList[c].Checksums), 'left') + '</tr>');
        }
        put('</table>');
    }
    if (CheckList.length > 0) {
        put('<h2>Результаты проверки</h2>');
        put('<table><tr>' + head('№') + head('Результат') + head('Сообщение', 'left') + '</tr>');
        for (var i = 0; i < CheckList.length; i++) {
            put('<tr>' + cell(i + 1) + cell(CheckLevels[CheckList[i].Level] || esc(CheckList[i].Level))
                + cell(esc(CheckList[i].Text), 'left') + '</tr>');
        }
        put('</table>');
    }
}

function writeSignatures() {
    put('<table class="signatures">');
    var roles = ['Составил', 'Проверил', 'Утвердил'];
    for (var i = 0; i < roles.length; i++) {
        put('<tr><td>' + roles[i] + ':</td><td>____________________</td><td>____________________</td><td>«___» ____________ 20___ г.</td></tr>');
    }
    put('</table>');
}

function WritePassport() {
    writeGeneral();
    writeControllers();
    writeDirections();
    writeSteps();
    writeCycles();
    writePlans();
    writePictures();
    writeDiagrams();
    writeChecks();
    writeSignatures();
    document.write(Out.join('\n'));
}
