#!powershell
# Keeps one Zandel profile in the profile file of a Windows host, through
# zandel-cli.exe: the Windows form of profile.py, with its options, results
# and texts (documented there).

#AnsibleRequires -CSharpUtil Ansible.Basic
#AnsibleRequires -PowerShell ansible_collections.zandel.profiles.plugins.module_utils.ZandelCli

$definition = @{
    options = @{
        name = @{ type = 'str'; required = $true }
        state = @{ type = 'str'; choices = @('present', 'absent'); default = 'present' }
        connection = @{ type = 'str' }
        address = @{ type = 'str'; default = '' }
        mask = @{ type = 'str'; default = '' }
        gateway = @{ type = 'str'; default = '' }
        dns1 = @{ type = 'str'; default = '' }
        dns2 = @{ type = 'str'; default = '' }
    }
    required_if = @(, @('state', 'present', @('connection')))
    supports_check_mode = $true
}
$commonOptions = Get-ZandelCommonOption
foreach ($key in $commonOptions.Keys) { $definition.options[$key] = $commonOptions[$key] }
$module = [Ansible.Basic.AnsibleModule]::Create($args, $definition)

$file = if ($module.Params.file) { $module.Params.file } else { Get-ZandelDefaultFile }
$module.Result.changed = $false
$module.Result.file = $file
$present = $module.Params.state -eq 'present'
$wanted = Get-ZandelWantedProfile -Params $module.Params
if ($present) {
    $problem = Get-ZandelProfileProblem -Wanted $wanted
    if ($problem) { $module.FailJson($problem) }
}
$cli = Get-ZandelCliPath -Cli $module.Params.cli
if (-not $cli) {
    $module.FailJson("$($module.Params.cli) was not found on PATH or in Program Files\Zandel; set cli to its full path")
}

Function Invoke-Checked {
    # A zandel-cli run that must exit with 0; otherwise the task fails with
    # its message, having changed nothing (a save or delete replaces the
    # file as a whole or not at all).
    param([string[]]$Arguments, [switch]$Json)
    $run = Invoke-ZandelCli -Path $cli -File $file -Arguments $Arguments -Json:$Json
    if ($run.rc -ne 0) {
        $module.Result.changed = $false
        $module.Result.rc = $run.rc
        $module.Result.stdout = $run.stdout
        $module.Result.stderr = $run.stderr
        $module.Result.cmd = $run.cmd
        $module.FailJson((Get-ZandelFailureMessage -Run $run))
    }
    $run
}

Function Get-Stored {
    $export = Invoke-Checked -Arguments @('export', '--format=json') -Json
    Find-ZandelProfile -Profiles (ConvertFrom-ZandelExport -Json $export.stdout) -Name $module.Params.name
}

$before = Get-Stored
$after = if ($present) { $wanted } else { $null }
if (Test-ZandelSameProfile -A $before -B $after) {
    if ($before) { $module.Result.profile = $before }
    $module.ExitJson()
}
$module.Result.changed = $true
if ($module.DiffMode) {
    $module.Diff.before = Format-ZandelProfile -Entry $before
    $module.Diff.after = Format-ZandelProfile -Entry $after
}
if (-not $module.CheckMode) {
    if ($present) {
        $null = Invoke-Checked -Arguments (Get-ZandelSaveArgument -Wanted $wanted)
    }
    else {
        $null = Invoke-Checked -Arguments @('delete', '--', $module.Params.name)
    }
    $stored = Get-Stored
    if (-not (Test-ZandelSameProfile -A $stored -B $after)) {
        $module.FailJson("zandel-cli stored the profile as $(Format-ZandelProfile -Entry $stored)")
    }
}
if ($after) { $module.Result.profile = $after }
$module.ExitJson()
