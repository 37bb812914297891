#!powershell
# Applies a stored Zandel profile on a Windows host through zandel-cli.exe,
# optionally as a trial the host takes back unless confirmed: the Windows
# form of apply.py, with its options, results and texts (documented there).

#AnsibleRequires -CSharpUtil Ansible.Basic
#AnsibleRequires -PowerShell ansible_collections.zandel.profiles.plugins.module_utils.ZandelCli

# What zandel-cli takes for --try.
$mostTrySeconds = 86400

$definition = @{
    options = @{
        name = @{ type = 'str'; required = $true }
        connection = @{ type = 'str' }
        try_seconds = @{ type = 'int' }
        confirm = @{ type = 'bool'; default = $false }
    }
    supports_check_mode = $true
}
$commonOptions = Get-ZandelCommonOption
foreach ($key in $commonOptions.Keys) { $definition.options[$key] = $commonOptions[$key] }
$module = [Ansible.Basic.AnsibleModule]::Create($args, $definition)

$name = $module.Params.name
$connection = $module.Params.connection
$seconds = $module.Params.try_seconds
$module.Result.changed = $false
$module.Result.trial = $false
if ($null -ne $seconds -and $module.Params.confirm) {
    $module.FailJson('try_seconds and confirm go in tasks of their own: one starts the trial, a later one confirms it')
}
if ($null -ne $seconds -and ($seconds -lt 1 -or $seconds -gt $mostTrySeconds)) {
    $module.FailJson("try_seconds must be from 1 to $mostTrySeconds")
}
$file = if ($module.Params.file) { $module.Params.file } else { Get-ZandelDefaultFile }
$cli = Get-ZandelCliPath -Cli $module.Params.cli
if (-not $cli) {
    $module.FailJson("$($module.Params.cli) was not found on PATH or in Program Files\Zandel; set cli to its full path")
}

Function Invoke-Zandel {
    param([string[]]$Arguments, [switch]$Json)
    Invoke-ZandelCli -Path $cli -File $file -Arguments $Arguments -Json:$Json
}

Function Exit-Failed {
    # Ends the task with zandel-cli's own message.
    param($Run)
    $module.Result.rc = $Run.rc
    $module.Result.stdout = $Run.stdout
    $module.Result.stderr = $Run.stderr
    $module.Result.cmd = $Run.cmd
    $module.FailJson((Get-ZandelFailureMessage -Run $Run))
}

Function Invoke-Checked {
    param([string[]]$Arguments, [switch]$Json)
    $run = Invoke-Zandel -Arguments $Arguments -Json:$Json
    if ($run.rc -ne 0) { Exit-Failed -Run $run }
    $run
}

Function Get-Plan {
    $run = Invoke-Checked -Arguments (Get-ZandelApplyArgument -Name $name -Connection $connection -DryRun) -Json
    ConvertFrom-Json -InputObject $run.stdout
}

Function Get-ReadBack {
    param([string]$Connection)
    $run = Invoke-Checked -Arguments @('current', '--json', '--', $Connection) -Json
    ConvertTo-ZandelHashtable -Object (ConvertFrom-Json -InputObject $run.stdout)
}

Function Format-Settings {
    param($Settings)
    (@('addressSource', 'address', 'mask', 'gateway', 'dnsSource', 'dns1', 'dns2') |
        ForEach-Object { "${_}: $($Settings.$_)`n" }) -join ''
}

if ($module.Params.confirm) {
    if ($module.CheckMode) { $module.ExitJson() }
    $confirmed = Invoke-Zandel -Arguments @('confirm')
    if ($confirmed.rc -eq 0) {
        $module.Result.changed = $true
    }
    # Nothing waits: fine where the profile holds, the host's revert otherwise.
    elseif (-not (Test-ZandelPlanInForce -Plan (Get-Plan))) {
        Exit-Failed -Run $confirmed
    }
    $module.Result.read_back = Get-ReadBack -Connection (Get-Plan).connection
    $module.ExitJson()
}

$plan = Get-Plan
if ($plan.refusal) { $module.FailJson([string]$plan.refusal) }
$module.Result.in_force = ConvertTo-ZandelHashtable -Object $plan.inForce
$module.Result.asked = ConvertTo-ZandelHashtable -Object $plan.asked
$module.Result.commands = @()
if (Test-ZandelPlanInForce -Plan $plan) {
    $module.Result.read_back = Get-ReadBack -Connection $plan.connection
    $module.ExitJson()
}
$module.Result.changed = $true
if ($module.DiffMode) {
    $module.Diff.before = Format-Settings -Settings $plan.inForce
    $module.Diff.after = Format-Settings -Settings $plan.asked
}
if ($module.CheckMode) {
    $module.Result.commands = @($plan.commands)
    $module.Result.read_back = Get-ReadBack -Connection $plan.connection
    $module.ExitJson()
}
$applied = Invoke-Zandel -Arguments (Get-ZandelApplyArgument -Name $name -Connection $connection -TrySeconds $seconds)
$module.Result.commands = Get-ZandelCommandLine -Output $applied.stdout
if ($applied.rc -ne 0) { Exit-Failed -Run $applied }
# zandel-cli's report, with its warnings where the connection holds other
# values than the profile asked.
$module.Result.stdout = $applied.stdout
$module.Result.stderr = $applied.stderr
$module.Result.trial = $null -ne $seconds
$module.Result.read_back = Get-ReadBack -Connection $plan.connection
$module.ExitJson()
