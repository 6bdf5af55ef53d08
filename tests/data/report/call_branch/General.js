Description = 'Мира \'Север\' \\ Садовая\x09№1';
CreationDate = '07.03.2024 09:05:03';
SystemID = 5;
ModelList[0] = new Model('РЛГ-3/8');
with (ModelList[0]) {
	Outputs[0] = new ModelOutput(0);
	Outputs[1] = new ModelOutput(0);
	Outputs[2] = new ModelOutput(0);
	Outputs[3] = new ModelOutput(1);
	Outputs[4] = new ModelOutput(1);
	Outputs[5] = new ModelOutput(2);
	Outputs[6] = new ModelOutput(2);
	Outputs[7] = new ModelOutput(2);
}
ControllerList[0] = new Controller(0,1,5);
with (ControllerList[0]){
	Outputs[0] = new ControllerOutput(0, 0);
	Outputs[1] = new ControllerOutput(1, 0);
	Outputs[3] = new ControllerOutput(0, 1);
	Outputs[4] = new ControllerOutput(2, 1);
	Outputs[5] = new ControllerOutput(0, 2);
	Outputs[6] = new ControllerOutput(1, 2);
	Outputs[7] = new ControllerOutput(2, 2);
}
TrendGroupList[0] = new TrendGroup(0);
with (TrendGroupList[0]){
	Trends[0] = new Trend(0, 1, 1);
	with (Trends[0]){
		Outputs[0] = new TrendOutput(0, 0);
		Outputs[1] = new TrendOutput(0, 3);
		Outputs[2] = new TrendOutput(0, 5);
		Times[2] = 6;
		Times[3] = 3;
		Times[7] = 2;
	}
}
TrendGroupList[1] = new TrendGroup(1);
with (TrendGroupList[1]){
	Trends[0] = new Trend(1, 0, 1);
	with (Trends[0]){
		Outputs[0] = new TrendOutput(0, 1);
		Outputs[2] = new TrendOutput(0, 6);
		Times[2] = 3;
		Times[8] = 1;
	}
}
TrendGroupList[2] = new TrendGroup(5);
with (TrendGroupList[2]){
	Trends[0] = new Trend(8, 0, 0);
	with (Trends[0]){
		Outputs[1] = new TrendOutput(0, 4);
		Outputs[2] = new TrendOutput(0, 7);
	}
}
PhaseList[0] = new Phase();
with (PhaseList[0]){
	Cycles[0] = 20;
	Cycles[1] = 30;
}
PhaseList[1] = new Phase();
with (PhaseList[1]){
	Cycles[0] = 21;
	Cycles[1] = 31;
}
PhaseList[2] = new Phase();
with (PhaseList[2]){
	Cycles[0] = 22;
	Cycles[1] = 32;
}
StepList[0] = new Step(0, 0, 10);
with (StepList[0]){
	TProms[0] = 1;
	TProms[1] = 6;
	TProms[2] = 6;
}
StepList[1] = new Step(0, -1, 3);
with (StepList[1]){
	TProms[0] = 2;
	TProms[1] = 6;
	TProms[2] = 6;
}
StepList[2] = new Step(0, -1, 2);
with (StepList[2]){
	TProms[0] = 3;
	TProms[1] = 6;
	TProms[2] = 6;
}
StepList[3] = new Step(0, -1, 1);
with (StepList[3]){
	TProms[0] = 3;
	TProms[1] = 8;
	TProms[2] = 6;
}
StepList[4] = new Step(0, 1, 7);
with (StepList[4]){
	TProms[0] = 6;
	TProms[1] = 1;
	TProms[2] = 6;
}
StepList[5] = new Step(0, -1, 1);
with (StepList[5]){
	TProms[0] = 6;
	TProms[1] = 2;
	TProms[2] = 6;
}
StepList[6] = new Step(0, -1, 2);
with (StepList[6]){
	TProms[0] = 7;
	TProms[1] = 2;
	TProms[2] = 6;
}
StepList[7] = new Step(1, 2, 5);
with (StepList[7]){
	TProms[0] = 6;
	TProms[1] = 1;
	TProms[2] = 1;
}
StepList[8] = new Step(0, -1, 1);
with (StepList[8]){
	TProms[0] = 6;
	TProms[1] = 2;
	TProms[2] = 1;
}
StepList[9] = new Step(0, -1, 2);
with (StepList[9]){
	TProms[0] = 7;
	TProms[1] = 2;
	TProms[2] = 1;
}
CycleList[1] = 'Рабочий цикл № 1';
CycleList[2] = 'Вечер \'пик\'';
DayPlanList[0] = new DayPlan('Суточный план № 1');
with (DayPlanList[0]){
	Items[0] = new DayPlanItem('00:00:00', -2);
	Items[1] = new DayPlanItem('06:30:00', 1);
	Items[2] = new DayPlanItem('22:00:00', -1);
}
DayPlanList[1] = new DayPlan('Суточный план № 2');
with (DayPlanList[1]){
	Items[0] = new DayPlanItem('00:00:00', 2);
}
WeekPlanList[0] = new WeekPlan('Недельный план № 1');
with (WeekPlanList[0]){
	Items[0] = new WeekPlanItem(0, 0);
	Items[1] = new WeekPlanItem(5, 1);
}
WeekPlanList[1] = new WeekPlan('Лето');
with (WeekPlanList[1]){
	Items[0] = new WeekPlanItem(0, 0);
}
	YearPlan[0] = new YearPlanItem('01 Январь', 0);
	YearPlan[1] = new YearPlanItem('01 Июнь', 1);
WorkStepCount = 7;
