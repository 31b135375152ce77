; install.asm: the command line, installing the monitor, and /S, /F and /U.
;
;   VEKMON LOGFILE   installs the monitor, logging to LOGFILE made a full path
;   VEKMON /S        shows whether it is installed, its log, records written and lost
;   VEKMON /F        writes out what it holds
;   VEKMON /U        writes out and removes it, unless its vectors were hooked since
;
; Messages go to standard error, one line each; the exit status is 0 on success and 1 on
; any error. This part calls DOS behind the monitor's hook (dos_entry), so that its own
; calls are not logged; only its first call and the monitor's own function go through
; the hook, which completes the record of the exec that started it.

EXIT_SUCCESS    equ 0
EXIT_FAILURE    equ 1
STDERR          equ 2
INHERITED_HANDLES equ 5                 ; 0 to 4: standard input to the printer
DOS_MAJOR       equ 3
DOS_MINOR       equ 30
CR              equ 0Dh
LF              equ 0Ah
TAB             equ 09h
NAME_LIMIT      equ 128
LOWER_CASE_BIT  equ 20h                 ; clear in a letter's upper case
DECIMAL         equ 10

; tdos: an INT 21h call behind the installed monitor's hook, when there is one.
%macro tdos 0
        pushf
        call far [cs:dos_entry]
%endmacro

dos_entry       dd 0
resident        dw 0                    ; segment of the installed copy; 0 when none
option          db 0                    ; S, F or U; 0 for a log file name
argument        times NAME_LIMIT db 0
line            times 256 db 0

msg_banner      db "vekmon 1.00", 0
msg_usage       db "usage: vekmon logfile | /s | /f | /u", 0
msg_prefix      db "vekmon: ", 0
msg_old_dos     db "needs DOS 3.3 or later", 0
msg_logging     db "logging to ", 0
msg_already     db "already installed, logging to ", 0
msg_not_installed db "not installed", 0
msg_installed   db "installed, logging to ", 0
msg_written     db " records written, ", 0
msg_lost        db " lost", 0
msg_removed     db "removed, ", 0
msg_refused     db "not removed: another program has hooked its interrupts since", 0
msg_cant_open   db "can't open ", 0

; install: the program's start. Never returns.
install:
        mov ax, (DOS_GET_VECTOR << 8) | INT_DOS
        int INT_DOS
        mov [dos_entry], bx
        mov [dos_entry + 2], es
        push cs
        pop es
        cld
        call find_resident
        mov di, line
        mov si, msg_banner
        call put_text
        call end_line
        mov ah, DOS_GET_VERSION
        tdos
        cmp al, EXTENDED_OPEN_MAJOR
        jae .extended_open
        mov word [logged_end], extended_open_row
.extended_open:
        cmp al, DOS_MAJOR
        ja .version_ok
        jb .old_dos
        cmp ah, DOS_MINOR
        jae .version_ok
.old_dos:
        mov si, msg_old_dos
        jmp fail_with
.version_ok:
        call parse_command_line
        mov al, [option]
        or al, al
        jz install_resident
        cmp word [resident], 0
        jne .installed
        mov si, msg_not_installed
        jmp fail_with
.installed:
        cmp al, 'S'
        je show_status
        cmp al, 'F'
        je flush_log
        jmp remove_monitor

; find_resident: asks for the installed copy through INT 21h; when there is one, sets
; resident and makes dos_entry the handler it hooked. Changes: AX, BX, DX, ES, flags.
find_resident:
        mov ax, (MONITOR_FUNCTION << 8) | MONITOR_QUERY
        mov dx, MONITOR_SIGNATURE
        int INT_DOS
        cmp dx, MONITOR_ANSWER
        jne .none
        mov [resident], es
        mov ax, [es:old_int21]
        mov [dos_entry], ax
        mov ax, [es:old_int21 + 2]
        mov [dos_entry + 2], ax
.none:
        push cs
        pop es
        ret

; parse_command_line: one word, either a log file name or /S, /F or /U in either case.
; Sets option and argument; a wrong command line ends the program with the usage line.
parse_command_line:
        mov si, PSP_COMMAND_TAIL + 1
        call skip_blanks
        cmp al, CR
        je usage
        cmp al, '/'
        jne .name
        inc si
        lodsb
        and al, ~LOWER_CASE_BIT
        cmp al, 'S'
        je .option
        cmp al, 'F'
        je .option
        cmp al, 'U'
        jne usage
.option:
        mov [option], al
        jmp .end
.name:
        mov di, argument
        mov cx, NAME_LIMIT - 1
.copy:
        lodsb
        cmp al, ' '
        je .copied
        cmp al, TAB
        je .copied
        cmp al, CR
        je .copied
        stosb
        loop .copy
        jmp usage
.copied:
        dec si
        xor al, al
        stosb
.end:
        call skip_blanks
        cmp al, CR
        jne usage
        ret

; skip_blanks: moves SI past blanks and tabs. Returns: AL = the byte at SI.
skip_blanks:
        mov al, [si]
        cmp al, ' '
        je .blank
        cmp al, TAB
        jne .done
.blank:
        inc si
        jmp skip_blanks
.done:
        ret

usage:
        mov di, line
        mov si, msg_usage
        call put_text
        call end_line
        mov al, EXIT_FAILURE
        jmp exit_program

; install_resident: makes the log name a full path, checks that the log can be opened
; or created, hooks the vectors and stays resident.
install_resident:
        cmp word [resident], 0
        je .first
        mov di, line
        mov si, msg_prefix
        call put_text
        mov si, msg_already
        call put_text
        call put_resident_log_name
        call end_line
        mov al, EXIT_FAILURE
        jmp exit_program
.first:
        mov si, argument
        mov di, log_name
        mov ah, DOS_TRUENAME
        tdos
        jc .cant_open
        mov dx, log_name
        mov ax, (DOS_OPEN << 8) | OPEN_WRITE_ONLY
        tdos
        jnc .close
        cmp ax, ERROR_FILE_NOT_FOUND
        jne .cant_open
        mov dx, log_name
        xor cx, cx
        mov ah, DOS_CREATE
        tdos
        jc .cant_open
.close:
        mov bx, ax
        mov ah, DOS_CLOSE
        tdos
        mov ah, DOS_GET_INDOS
        tdos
        mov [indos_flag], bx
        mov [indos_flag + 2], es
        push cs
        pop es
        mov [own_segment], cs
        mov si, hooked_vectors
        mov cx, HOOKED_COUNT
.hook:
        mov al, [si]
        mov ah, DOS_GET_VECTOR
        tdos
        mov di, [si + 3]
        mov [di], bx
        mov [di + 2], es
        push cs
        pop es
        mov al, [si]
        mov dx, [si + 1]
        mov ah, DOS_SET_VECTOR
        tdos
        add si, HOOKED_ENTRY
        loop .hook
        mov di, line
        mov si, msg_prefix
        call put_text
        mov si, msg_logging
        call put_text
        mov si, log_name
        call put_text
        call end_line
        mov es, [PSP_ENVIRONMENT]
        mov ah, DOS_FREE
        tdos
        mov word [PSP_ENVIRONMENT], 0
        ; the handles inherited from the program that ran VEKMON would stay open for
        ; the whole session (a redirected output file among them)
        xor bx, bx
.close_inherited:
        mov ah, DOS_CLOSE
        tdos
        inc bx
        cmp bx, INHERITED_HANDLES
        jb .close_inherited
        mov dx, RESIDENT_PARAGRAPHS
        mov ax, (DOS_KEEP << 8) | EXIT_SUCCESS
        tdos
.cant_open:
        mov di, line
        mov si, msg_prefix
        call put_text
        mov si, msg_cant_open
        call put_text
        mov si, argument
        call put_text
        call end_line
        mov al, EXIT_FAILURE
        jmp exit_program

; show_status: /S.
show_status:
        mov di, line
        mov si, msg_prefix
        call put_text
        mov si, msg_installed
        call put_text
        call put_resident_log_name
        call end_line
        xor si, si
        call say_counts
        mov al, EXIT_SUCCESS
        jmp exit_program

; flush_log: /F.
flush_log:
        mov ax, (MONITOR_FUNCTION << 8) | MONITOR_FLUSH
        mov dx, MONITOR_SIGNATURE
        int INT_DOS
        push cs
        pop es
        xor si, si
        call say_counts
        mov al, EXIT_SUCCESS
        jmp exit_program

; remove_monitor: /U. The installed copy writes out and gives its vectors back; its
; memory is freed here.
remove_monitor:
        mov ax, (MONITOR_FUNCTION << 8) | MONITOR_REMOVE
        mov dx, MONITOR_SIGNATURE
        int INT_DOS
        push cs
        pop es
        cmp ax, REMOVED
        je .removed
        mov si, msg_refused
        jmp fail_with
.removed:
        mov si, msg_removed
        call say_counts
        mov es, [resident]
        mov ah, DOS_FREE
        tdos
        mov al, EXIT_SUCCESS
        jmp exit_program

; say_counts: the line "vekmon: [SI]N records written, M lost", SI 0 for no text.
; Changes: every register but DS and ES.
say_counts:
        mov di, line
        push si
        mov si, msg_prefix
        call put_text
        pop si
        or si, si
        jz .counts
        call put_text
.counts:
        push es
        mov es, [resident]
        mov ax, [es:records_written]
        mov dx, [es:records_written + 2]
        mov bx, [es:records_lost]
        mov cx, [es:records_lost + 2]
        pop es
        push cx
        push bx
        call put_decimal
        mov si, msg_written
        call put_text
        pop ax
        pop dx
        call put_decimal
        mov si, msg_lost
        call put_text
        jmp end_line

; put_resident_log_name: appends the installed copy's log name at DI.
; Changes: AL, SI, DI.
put_resident_log_name:
        push ds
        mov ds, [resident]
        mov si, log_name
        call put_text
        pop ds
        ret

; fail_with: the line "vekmon: [SI]" and exit status 1.
fail_with:
        mov di, line
        push si
        mov si, msg_prefix
        call put_text
        pop si
        call put_text
        call end_line
        mov al, EXIT_FAILURE
        ; fall through

; exit_program: ends the program with status AL.
exit_program:
        mov ah, DOS_EXIT
        tdos

; put_text: appends the zero-terminated text at SI to DI. Changes: AL, SI, DI.
put_text:
        lodsb
        or al, al
        jz .end
        stosb
        jmp put_text
.end:
        ret

; put_decimal: appends DX:AX in decimal at DI. Changes: AX, BX, CX, DX, flags.
put_decimal:
        mov cx, DECIMAL
        xor bx, bx
        push bx                         ; the end of the digits
.divide:
        mov bx, ax
        mov ax, dx
        xor dx, dx
        div cx
        xchg ax, bx
        div cx
        add dl, '0'
        push dx
        mov dx, bx
        or bx, ax
        jnz .divide
.digit:
        pop ax
        or ax, ax
        jz .end
        stosb
        jmp .digit
.end:
        ret

; end_line: ends the line at DI with CR LF and writes it to standard error.
; Changes: AX, BX, CX, DX, DI, flags.
end_line:
        mov al, CR
        stosb
        mov al, LF
        stosb
        mov cx, di
        mov dx, line
        sub cx, dx
        mov bx, STDERR
        mov ah, DOS_WRITE
        tdos
        mov di, line
        ret
