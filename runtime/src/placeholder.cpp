// placeholder until the run time lands
