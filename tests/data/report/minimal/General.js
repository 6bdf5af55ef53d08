Description = 'Новый перекресток';
CreationDate = '07.03.2024 09:05:03';
SystemID = 1;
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
ControllerList[0] = new Controller(0,0,1);
with (ControllerList[0]){
	Outputs[0] = new ControllerOutput(0, 0);
	Outputs[3] = new ControllerOutput(0, 1);
	Outputs[5] = new ControllerOutput(0, 2);
}
TrendGroupList[0] = new TrendGroup(0);
with (TrendGroupList[0]){
	Trends[0] = new Trend(0, 1, 1);
	with (Trends[0]){
		Outputs[0] = new TrendOutput(0, 0);
		Outputs[1] = new TrendOutput(0, 3);
		Outputs[2] = new TrendOutput(0, 5);
	}
}
PhaseList[0] = new Phase();
with (PhaseList[0]){
}
StepList[0] = new Step(0, 0, 1);
with (StepList[0]){
	TProms[0] = 1;
}
DayPlanList[0] = new DayPlan('Суточный план № 1');
with (DayPlanList[0]){
	Items[0] = new DayPlanItem('00:00:00', -2);
}
WeekPlanList[0] = new WeekPlan('Недельный план № 1');
with (WeekPlanList[0]){
	Items[0] = new WeekPlanItem(0, 0);
}
	YearPlan[0] = new YearPlanItem('01 Январь', 0);
